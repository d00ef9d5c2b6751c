/*
 * Moves its object towards the weighted middle of a set of targets and resizes the camera over
 * time. Step first ages the targets and drops those that are done, then advances the resize, then
 * asks Goal where to go and closes part of the gap. Goal averages the targets and passes the
 * result through the extensions on the same object. Target records move between a live list and a
 * spare list, so dropping one keeps its memory for the next.
 */
#include "engine/camera/CameraRig2D.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraRigExtension.h"
#include "engine/camera/CameraRigModule.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

constexpr float kResizeTimeTolerance = 1e-5f;

// The share of the remaining gap an exponential follow closes in `seconds`.
float FollowShare(float smoothness, float seconds) {
    // Zero or negative smoothness closes the whole gap at once. Otherwise the share depends on
    // elapsed time, not frame count: smoothness 0.5 closes about 63% in half a second, in one step
    // or in ten, while the goal stands still.
    return smoothness > 0 ? 1 - std::exp(-seconds / smoothness) : 1;
}

}  // namespace

void CameraRig2D::Awake() {
    CaptureInitialSize();
    // A few targets at once is the rule; their lists and records are made here rather than in
    // play, where an arrival adds a target for a moment.
    targets_.reserve(4);
    spare_.reserve(4);
    // Filled up to the real capacity, which reserve may make larger than asked.
    while (spare_.size() < targets_.capacity()) {
        spare_.push_back(std::make_unique<CameraTarget2D>());
    }
}

void CameraRig2D::OnEnable() {
    engine().Module<CameraRigModule>().Register(*this);
}

void CameraRig2D::OnDisable() {
    engine().Module<CameraRigModule>().Unregister(*this);
}

Camera* CameraRig2D::camera() const {
    return GetComponent<Camera>();
}

void CameraRig2D::CaptureInitialSize() {
    // A negative size means none has been captured yet. The first capture stays, so later resizes
    // don't change what Reset goes back to.
    if (initialSize_ < 0) {
        if (const Camera* cam = camera()) {
            initialSize_ = cam->orthographicSize;
        }
    }
}

void CameraRig2D::SetCameraSize(float size) {
    if (Camera* cam = camera()) {
        cam->orthographicSize = size;
    }
}

template <class Drop>
void CameraRig2D::DropTargets(Drop drop) {
    // Kept records slide forward in their order. Dropping B from A, B, C leaves an empty slot that
    // C swaps into, and the resize cuts off the empty tail.
    size_t kept = 0;
    for (size_t i = 0; i < targets_.size(); ++i) {
        if (drop(targets_[i])) {
            spare_.push_back(std::move(targets_[i]));
        } else {
            std::swap(targets_[kept++], targets_[i]);
        }
    }
    targets_.resize(kept);
}

CameraTarget2D& CameraRig2D::AddTarget(Transform& target, float horizontalInfluence,
                                       float verticalInfluence, float duration, Vector2 offset) {
    std::unique_ptr<CameraTarget2D> record;
    if (spare_.empty()) {
        record = std::make_unique<CameraTarget2D>();
    } else {
        // A spare still carries the state of its last target, so it is overwritten before use.
        record = std::move(spare_.back());
        spare_.pop_back();
        *record = CameraTarget2D{};
    }
    record->transform = &target;
    record->horizontalInfluence = horizontalInfluence;
    record->verticalInfluence = verticalInfluence;
    record->offset = offset;
    if (duration > 0) {
        record->blend_ = 0;
        record->BlendTo(1, duration);
    }
    targets_.push_back(std::move(record));
    // The reference survives growth of the list, but once the target is dropped the same record
    // may serve another one.
    return *targets_.back();
}

CameraTarget2D* CameraRig2D::FindTarget(const Transform* target) {
    if (!target) {
        return nullptr;
    }
    for (const auto& record : targets_) {
        // Records already fading out are passed over, so removing a target twice doesn't restart
        // its fade.
        if (!record->leaving_ && record->transform.Get() == target) {
            return record.get();
        }
    }
    return nullptr;
}

void CameraRig2D::RemoveTarget(const Transform* target, float duration) {
    CameraTarget2D* record = FindTarget(target);
    if (!record) {
        return;
    }
    if (duration <= 0) {
        DropTargets([record](const auto& r) { return r.get() == record; });
        return;
    }
    // The record keeps pulling, ever more weakly, until Step sees the blend finished and drops it.
    record->leaving_ = true;
    record->BlendTo(0, duration);
}

void CameraRig2D::RemoveAllTargets(float duration) {
    if (duration <= 0) {
        DropTargets([](const auto&) { return true; });
        return;
    }
    for (const auto& record : targets_) {
        if (!record->leaving_) {
            record->leaving_ = true;
            record->BlendTo(0, duration);
        }
    }
}

void CameraRig2D::MoveTarget(int from, int to) {
    int count = targetCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) {
        return;
    }
    // The records between the two places shift by one: moving 0 to 2 turns A, B, C into B, C, A.
    auto first = targets_.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void CameraRig2D::UpdateSize(float size, float duration) {
    CaptureInitialSize();
    const Camera* cam = camera();
    if (duration <= 0 || !cam) {
        // Stops a resize under way, which would otherwise overwrite this size on the next Step.
        sizeDuration_ = 0;
        SetCameraSize(size);
        return;
    }
    // Starting from the current size lets a new resize take over from a running one without a
    // jump.
    sizeFrom_ = cam->orthographicSize;
    sizeTo_ = size;
    sizeElapsed_ = 0;
    sizeDuration_ = duration;
}

Vector2 CameraRig2D::TargetsMidPoint() const {
    Vector3 here = transform().position();
    Vector2 sum;
    float weightX = 0;
    float weightY = 0;
    for (const auto& record : targets_) {
        const Transform* t = record->transform.Get();
        if (!t) {
            continue;
        }
        Vector2 p = t->position().xy() + record->offset;
        float wx = record->horizontalInfluence * record->blend_;
        float wy = record->verticalInfluence * record->blend_;
        sum.x += p.x * wx;
        sum.y += p.y * wy;
        weightX += wx;
        weightY += wy;
    }
    // Each axis has its own weights: x of 0 and 10 with weights 1 and 0.5 gives 5 / 1.5, about
    // 3.3. With no weight on an axis the rig's own coordinate is the goal, so it stays put.
    return {weightX > 0 ? sum.x / weightX : here.x, weightY > 0 ? sum.y / weightY : here.y};
}

void CameraRig2D::FindExtensions() {
    extensions_.clear();
    for (const auto& component : gameObject().components()) {
        if (ComponentCast<CameraRigExtension>(component.get())) {
            extensions_.emplace_back(component.get());
        }
    }
}

Vector2 CameraRig2D::Goal() {
    Vector2 goal = TargetsMidPoint();
    FindExtensions();
    for (const Ref<Component>& ref : extensions_) {
        Component* component = ref.Get();
        if (component && component->IsActiveAndEnabled()) {
            // Each extension gets the goal as the one before it left it, so component order
            // matters.
            ComponentCast<CameraRigExtension>(component)->AdjustPosition(*this, goal);
        }
    }
    return goal;
}

void CameraRig2D::Step(float deltaSeconds) {
    // A target whose object is gone loses its pull at once.
    DropTargets([deltaSeconds](const auto& record) {
        // Advanced before the test, so that every blend moves on, not just those of leaving
        // targets.
        bool finished = record->Advance(deltaSeconds);
        return !record->transform || (record->leaving_ && finished);
    });

    if (sizeDuration_ > 0) {
        sizeElapsed_ += deltaSeconds;
        // Frame times summed in float fall a little short of the duration; allow for it.
        bool done = sizeElapsed_ >= sizeDuration_ - kResizeTimeTolerance;
        float t = done ? 1 : Clamp01(sizeElapsed_ / sizeDuration_);
        SetCameraSize(LerpUnclamped(sizeFrom_, sizeTo_, EaseProgress(sizeEase, t)));
        if (done) {
            sizeDuration_ = 0;
        }
    }

    // Found after the resize, since an extension such as CameraBounds2D reads the camera's current
    // size.
    Vector2 goal = Goal();
    Vector3 position = transform().position();
    if (followHorizontal) {
        position.x += (goal.x - position.x) * FollowShare(horizontalSmoothness, deltaSeconds);
    }
    if (followVertical) {
        position.y += (goal.y - position.y) * FollowShare(verticalSmoothness, deltaSeconds);
    }
    transform().SetPosition(position);
}

void CameraRig2D::Reset(bool centerOnTargets, bool resetSize, bool resetExtensions) {
    DropTargets([](const auto& record) { return record->leaving_ || !record->transform; });
    for (const auto& record : targets_) {
        record->BlendTo(1, 0);
    }
    if (centerOnTargets) {
        Vector2 goal = Goal();
        Vector3 position = transform().position();
        // Jumps on both axes, even one whose follow is switched off, and keeps the depth.
        transform().SetPosition({goal.x, goal.y, position.z});
    }
    if (resetSize) {
        CaptureInitialSize();
        sizeDuration_ = 0;
        if (initialSize_ >= 0) {
            SetCameraSize(initialSize_);
        }
    }
    if (resetExtensions) {
        FindExtensions();
        for (const Ref<Component>& ref : extensions_) {
            // Disabled extensions are reset too, unlike in Goal.
            if (Component* component = ref.Get()) {
                ComponentCast<CameraRigExtension>(component)->OnRigReset();
            }
        }
    }
}

}  // namespace engine
