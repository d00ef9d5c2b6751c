/*
 * Turns pointer input into a sideways offset of the content row and brings the row to rest with an
 * item's centre at the snap point. UpdateLayout caches the item centres, and RestPosition turns a
 * centre into a row position, which drag limits, nearest-item search and spring target all use.
 * During a drag OnDrag writes the position directly; after release SettleOn picks a target and
 * Update steps the spring until it is close enough. `moving_` spans both phases, so each start
 * event is paired with one end event. UpdateLayout must run again when the children change.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How far a row dragged `over` units past its end is drawn past it: less and less the further
// it goes, never more than the view's width.
float Rubber(float over, float viewWidth) {
    if (viewWidth <= 0) {
        return 0;
    }
    // A pull of 100 in a view 200 wide gives 200 * (1 - 1 / 1.275), about 43.
    return viewWidth * (1 - 1 / (over * 0.55f / viewWidth + 1));
}

constexpr double kSpeedWindow = 0.1;  // seconds of drag that decide a release's speed

}  // namespace

RectTransform* ScrollSnap::contentRect() const {
    if (content) {
        return content.Get();
    }
    for (Transform* child : transform().children()) {
        if (RectTransform* rt = RectTransform::Of(*child)) {
            return rt;
        }
    }
    return nullptr;
}

void ScrollSnap::Start() {
    // The layout comes first because GoToItem does nothing while there are no item centres.
    UpdateLayout();
    GoToItem(startItem, false);
}

void ScrollSnap::OnDisable() {
    dragging_ = held_ = false;
    if (settling_) {
        // Finish at once: a list shown again should not pick up an old movement.
        settling_ = false;
        velocity_ = 0;
        SetPosition(RestPosition(target_));
    }
    if (moving_) {
        // Cleared before the event, so a listener that asks isMoving() gets false.
        moving_ = false;
        onSelectionChangeEnd.Invoke();
    }
}

void ScrollSnap::UpdateLayout() {
    children_.clear();
    centres_.clear();
    RectTransform* row = contentRect();
    if (!row) {
        return;
    }
    for (Transform* child : row->transform().children()) {
        RectTransform* rt = RectTransform::Of(*child);
        if (rt && child->gameObject().activeSelf()) {
            children_.emplace_back(rt);
        }
    }
    if (autoLayout) {
        float cursor = row->rect().x;
        for (const Ref<RectTransform>& child : children_) {
            Rect r = child->rect();
            Vector3 scale = child->transform().localScale();
            float width = r.width * std::fabs(scale.x);
            Vector3 local = child->transform().localPosition();
            // Puts the child's visual centre half a width past the cursor, wherever its pivot is.
            // For a width of 100 and the cursor at -150, a centred pivot lands at -100 and a
            // left-edge pivot at -150. The width uses the absolute scale, but the centre offset
            // keeps the sign, as a mirrored child lies on the other side of its pivot.
            local.x = cursor + width / 2 - r.center().x * scale.x;
            child->transform().SetLocalPosition(local);
            cursor += width + spacing;
        }
    }
    // With spacers, five children give items 1 to 3 and two give none; a single child counts as an
    // item.
    size_t first = endSpacers && children_.size() >= 2 ? 1 : 0;
    size_t end = endSpacers && children_.size() >= 2 ? children_.size() - 1 : children_.size();
    for (size_t i = first; i < end; ++i) {
        const Ref<RectTransform>& child = children_[i];
        float centre = child->rect().center().x * child->transform().localScale().x;
        centres_.push_back(child->transform().localPosition().x + centre);
    }
    // Leaves `target_` alone, and keeps std::clamp from getting an upper bound of -1 below its
    // lower one.
    if (centres_.empty()) {
        return;
    }
    target_ = std::clamp(target_, 0, itemCount() - 1);
    // A moving row is not moved here: Update asks for the rest position each frame and so heads
    // for the new place by itself.
    if (!moving_) {
        SetPosition(RestPosition(target_));
    }
}

int ScrollSnap::itemCount() const {
    return static_cast<int>(centres_.size());
}

RectTransform* ScrollSnap::item(int index) const {
    if (index < 0 || index >= itemCount()) {
        return nullptr;
    }
    // Must match the condition in UpdateLayout, so that snap index 0 means `children_[1]` when
    // there are spacers.
    size_t offset = endSpacers && children_.size() >= 2 ? 1 : 0;
    return children_[static_cast<size_t>(index) + offset].Get();
}

int ScrollSnap::GetSnapIndex(const Transform& child) const {
    for (int i = 0; i < itemCount(); ++i) {
        RectTransform* rt = item(i);
        if (rt && &rt->transform() == &child) {
            return i;
        }
    }
    return -1;
}

float ScrollSnap::position() const {
    RectTransform* row = contentRect();
    return row ? row->transform().localPosition().x : 0;
}

void ScrollSnap::SetPosition(float x) {
    RectTransform* row = contentRect();
    if (!row) {
        return;
    }
    Vector3 local = row->transform().localPosition();
    if (local.x == x) {
        return;
    }
    local.x = x;
    row->transform().SetLocalPosition(local);
    onValueChanged.Invoke(normalizedPosition());
}

float ScrollSnap::RestPosition(int index) const {
    if (centres_.empty()) {
        return position();
    }
    Rect view = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->rect() : Rect{};
    float snapX = view.x + view.width * snapPosition;
    RectTransform* row = contentRect();
    float scale = row ? row->transform().localScale().x : 1;
    // With a view from -200 to 200 and snapPosition 0.5, snapX is 0, so an item centred at 300 in
    // an unscaled row needs the row at -300. Items further right rest at lower row positions.
    return snapX - centres_[static_cast<size_t>(std::clamp(index, 0, itemCount() - 1))] * scale;
}

int ScrollSnap::NearestItem(float rowPosition) const {
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < itemCount(); ++i) {
        float d = std::fabs(RestPosition(i) - rowPosition);
        // The strict comparison gives a tie to the lower index.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int ScrollSnap::closestSnapIndex() const {
    return NearestItem(position());
}

float ScrollSnap::normalizedPosition() const {
    if (itemCount() < 2) {
        return 0;
    }
    float first = RestPosition(0);
    float last = RestPosition(itemCount() - 1);
    // Rest positions 0 and -600 with the row at -150 give 0.25. The result is not clamped, so a
    // row pulled past an end reports a value outside 0..1.
    return first == last ? 0 : (first - position()) / (first - last);
}

void ScrollSnap::BeginMoving() {
    if (!moving_) {
        moving_ = true;
        onSelectionChangeStart.Invoke();
    }
}

void ScrollSnap::SettleOn(int index) {
    if (itemCount() == 0) {
        return;
    }
    // `velocity_` is left as it is, so the spring starts with the speed of the release.
    target_ = std::clamp(index, 0, itemCount() - 1);
    settling_ = true;
    BeginMoving();
}

void ScrollSnap::GoToItem(int index, bool animate) {
    if (itemCount() == 0) {
        return;
    }
    if (animate) {
        SettleOn(index);
        return;
    }
    target_ = std::clamp(index, 0, itemCount() - 1);
    settling_ = false;
    velocity_ = 0;
    SetPosition(RestPosition(target_));
    // Closes a movement that was under way, so its start event gets an end. During a drag
    // `moving_` stays set, and the settling after the release raises the end event.
    if (moving_ && !dragging_) {
        moving_ = false;
        onSelectionChangeEnd.Invoke();
    }
}

void ScrollSnap::Update() {
    if (!settling_ || dragging_) {
        return;
    }
    float dt = engine().time().unscaledDeltaTime;
    if (dt <= 0) {
        return;
    }
    // One exact step of a critically damped spring towards the target.
    float rest = RestPosition(target_);
    float x0 = position() - rest;
    float v0 = velocity_;
    float w = settleRate;
    float e = std::exp(-w * dt);
    // The closed form holds for a step of any length, so a long frame can't make the spring blow
    // up. From 100 units away at rest, with settleRate 9 and dt 0.1, x1 is 190 * 0.407, about 77.
    float x1 = (x0 + (v0 + w * x0) * dt) * e;
    float v1 = (v0 - w * (v0 + w * x0) * dt) * e;
    Rect view = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->rect() : Rect{};
    float epsilon = std::max(0.01f, view.width * 0.0005f);
    // Distance alone isn't enough, as a fast row may be passing through the target. A view 400
    // wide stops within 0.2 units and below 4 units per second.
    if (std::fabs(x1) < epsilon && std::fabs(v1) < epsilon * 20) {
        settling_ = false;
        velocity_ = 0;
        SetPosition(rest);
        moving_ = false;
        onSelectionChangeEnd.Invoke();
        return;
    }
    velocity_ = v1;
    SetPosition(rest + x1);
}

bool ScrollSnap::ScreenToLocal(Vector2 screen, Vector2& local) const {
    Canvas* canvas = GetComponentInParent<Canvas>();
    Vector3 world;
    if (!canvas || !canvas->ScreenToWorld(screen, world)) {
        return false;
    }
    // Measured in the viewport's space, which stays still while the row moves; in the row's own
    // space the drag would feed back into itself.
    local = transform().InverseTransformPoint(world).xy();
    return true;
}

void ScrollSnap::Record(double time, float x) {
    // A ring buffer: once full, the oldest sample is overwritten, and the newest sits just before
    // `nextSample_`.
    samples_[static_cast<size_t>(nextSample_)] = {time, x};
    nextSample_ = (nextSample_ + 1) % static_cast<int>(samples_.size());
    sampleCount_ = std::min(sampleCount_ + 1, static_cast<int>(samples_.size()));
}

float ScrollSnap::ReleaseSpeed(double now) const {
    if (sampleCount_ < 2) {
        return 0;
    }
    const int n = static_cast<int>(samples_.size());
    const Sample& latest = samples_[static_cast<size_t>((nextSample_ - 1 + n) % n)];
    const Sample* oldest = nullptr;
    for (int k = 2; k <= sampleCount_; ++k) {
        // Walks back from the second newest sample; adding n keeps the index from going negative.
        // With positions 0, 30 and 90 at 0, 0.06 and 0.12 s and a release at 0.12, the first is
        // too old, so the speed is 60 / 0.06 = 1000. A pointer held still past the window gives 0.
        const Sample& s = samples_[static_cast<size_t>((nextSample_ - k + n) % n)];
        if (s.time < now - kSpeedWindow) {
            break;
        }
        oldest = &s;
    }
    if (!oldest || latest.time <= oldest->time) {
        return 0;
    }
    return static_cast<float>((latest.position - oldest->position) / (latest.time - oldest->time));
}

void ScrollSnap::OnPointerDown(const PointerEventData&) {
    held_ = true;
    if (moving_ && settling_) {
        // A touch catches a moving row where it is.
        settling_ = false;
        velocity_ = 0;
    }
}

void ScrollSnap::OnPointerUp(const PointerEventData&) {
    held_ = false;
    if (!dragging_ && moving_ && !settling_) {
        SettleOn(closestSnapIndex());
    }
}

void ScrollSnap::OnBeginDrag(const PointerEventData& event) {
    if (itemCount() == 0 || !ScreenToLocal(event.pressPosition, dragStartLocal_)) {
        return;
    }
    dragging_ = true;
    settling_ = false;
    velocity_ = 0;
    BeginMoving();
    dragStartPosition_ = position();
    // Forgets the previous drag, whose samples would distort this one's release speed.
    sampleCount_ = nextSample_ = 0;
    Record(event.time, dragStartPosition_);
}

void ScrollSnap::OnDrag(const PointerEventData& event) {
    Vector2 local;
    if (!dragging_ || !ScreenToLocal(event.position, local)) {
        return;
    }
    // Computed from the drag's start and not from the last position, so the elastic shortening
    // isn't applied again at each event.
    float raw = dragStartPosition_ + (local.x - dragStartLocal_.x);
    float high = RestPosition(0);
    float low = RestPosition(itemCount() - 1);
    Rect view = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->rect() : Rect{};
    float x = raw > high  ? high + Rubber(raw - high, view.width)
              : raw < low ? low - Rubber(low - raw, view.width)
                          : raw;
    SetPosition(x);
    Record(event.time, x);
}

void ScrollSnap::OnEndDrag(const PointerEventData& event) {
    if (!dragging_) {
        return;
    }
    // Applies the final pointer position and records its sample; it has to run while `dragging_`
    // is still true, or OnDrag would return at once.
    OnDrag(event);
    dragging_ = false;
    velocity_ = ReleaseSpeed(event.time);
    // At -100 with a speed of -1000 and flingTime 0.22 the row would reach -320, so among rest
    // positions 0, -300 and -600 the middle item is chosen.
    SettleOn(NearestItem(position() + velocity_ * flingTime));
}

}  // namespace engine
