/*
 * Picks the boss's next waypoint, slides the boss there along x and, as the slide starts, decides
 * how far the camera zooms out. The distance to the character gives a tuned zoom, which is
 * converted to this screen's shape and then raised if the boss and the camera's other targets need
 * more room. prevPointIndex carries the last choice from one move to the next, and screenAdjusted
 * remembers that a zoom is in force, so the camera is reset once when none is needed.
 */
#include "game/levels/BossMover.h"

#include <algorithm>

#include "engine/camera/CameraRig2D.h"
#include "engine/camera/CameraTarget2D.h"
#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelManager.h"

namespace Reachling {

using engine::Vector2;

// Index 0 matches the waypoint the boss is put on, so the first draw already avoids the place
// where it stands.
void BossMover::Initialize(const std::vector<engine::Ref<engine::Transform>>& _points) {
    targetPoints = _points;
    prevPointIndex = 0;
    if (!targetPoints.empty() && targetPoints.front()) {
        transform().SetPosition(targetPoints.front()->position());
    }
}

Vector2 BossMover::TargetPosition() {
    int count = static_cast<int>(targetPoints.size());
    if (count == 0) {
        return transform().position().xy();
    }
    int i = engine().random().Range(0, count);
    // A repeated draw shifts to a neighbour instead of drawing again: with three waypoints, 2
    // after 2 becomes 1, and 0 after 0 becomes 1. A single waypoint is simply returned again.
    if (i == prevPointIndex && count > 1) {
        i = i > 0 ? i - 1 : i + 1;
    }
    prevPointIndex = i;
    engine::Transform* point = targetPoints[static_cast<size_t>(i)].Get();
    return point ? point->position().xy() : transform().position().xy();
}

void BossMover::Move(float _delay, std::function<void()> _onCompleteCallback) {
    Vector2 p = TargetPosition();
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("boss_move", {{"waypoint", prevPointIndex}, {"x", p.x}});
    }
    // Only x is tweened; the waypoint's y serves just the camera's distance. The destination is
    // captured by value, so the zoom is worked out for the same waypoint the slide goes to.
    engine::TweenPositionX(transform(), p.x, 0.3f)
        .SetDelay(_delay)
        .SetLink(this)
        .OnStart([this, p] { ScaleCamera(p); })
        .OnComplete(std::move(_onCompleteCallback));
}

void BossMover::ScaleCamera(Vector2 _targetPos) {
    LevelManager* levels = LevelManager::Instance();
    Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
    CameraController* camera = levels ? levels->camController.Get() : nullptr;
    if (!snake || !camera) {
        return;
    }
    // Measured to a point 5 units right of the waypoint, not to the waypoint itself.
    float d =
        Vector2::Distance(snake->transform().position().xy(), {_targetPos.x + 5, _targetPos.y});
    int w = engine().screen().width;
    float threshold = w >= 1536 ? 14.0f : (w == 1125 ? 12.3f : 13.0f);
    float described = 0;
    if (d >= threshold) {
        // At a width of 1080 the threshold is 13, so a distance of 15.2 gives 15.2 / 3.8 = 4 and
        // one of 16.8 gives 16.8 / 2.8 = 6. The exact comparison with 12.3f holds because
        // threshold was assigned that same literal.
        float divisor = threshold == 12.3f && d > 16 ? 1.8f : (d < 16 ? 3.8f : 2.8f);
        described = d / divisor;
    }
    // The zoom above is tuned for a phone's shape: another shape zooms to show as much to
    // either side, and never less than the whole boss needs.
    float amount = std::max(AspectAmount(described), FitAmount(_targetPos));
    if (amount > 0) {
        currentZoomAmount = amount;
        screenAdjusted = true;
        camera->AdjustCamera(currentZoomAmount, 0.9f);
    } else if (screenAdjusted) {
        screenAdjusted = false;
        camera->ResetCameraSize(0.9f);
        currentZoomAmount = 0;
    } else {
        return;
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record(
            "boss_zoom",
            {{"distance", d}, {"amount", currentZoomAmount}, {"described", described}});
        // Once the zoom has run, what the screen shows against where the boss reaches.
        engine::Tweens()
            .DelayedCall(
                1.0f, [this] { RecordFraming(); }, true)
            .SetLink(this);
    }
}

void BossMover::RecordFraming() const {
    LevelManager* levels = LevelManager::Instance();
    CameraController* controller = levels ? levels->camController.Get() : nullptr;
    engine::CameraRig2D* rig = controller ? controller->cameraRig.Get() : nullptr;
    engine::Camera* camera = rig ? rig->camera() : nullptr;
    Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
    if (!camera || !snake) {
        return;
    }
    float centre = camera->transform().position().x;
    float half = camera->orthographicSize * camera->aspect();
    float x = transform().position().x;
    engine::Trace::Record("boss_framed", {{"viewLeft", centre - half},
                                          {"viewRight", centre + half},
                                          {"bossLeft", x - frameHalfWidth},
                                          {"bossRight", x + frameHalfWidth},
                                          {"character", snake->transform().position().x}});
}

float BossMover::AspectAmount(float _amount) const {
    LevelManager* levels = LevelManager::Instance();
    CameraController* controller = levels ? levels->camController.Get() : nullptr;
    engine::CameraRig2D* rig = controller ? controller->cameraRig.Get() : nullptr;
    engine::Camera* camera = rig ? rig->camera() : nullptr;
    // A zero amount must leave here unchanged, or a screen narrower than the reference would turn
    // "no zoom" into one.
    if (_amount <= 0 || !camera || camera->aspect() <= 0) {
        return _amount;
    }
    // The visible width is size times aspect, so keeping the width means scaling the whole size,
    // not just the added amount. With a resting size of 10, an amount of 4 and an aspect of
    // 0.5625, 14 × 0.4615 / 0.5625 is about 11.49, which leaves 1.49.
    float size = (controller->originalCamOrthoSize + _amount) * kReferenceAspect / camera->aspect();
    return std::max(0.0f, size - controller->originalCamOrthoSize);
}

float BossMover::FitAmount(Vector2 _targetPos) const {
    LevelManager* levels = LevelManager::Instance();
    CameraController* controller = levels ? levels->camController.Get() : nullptr;
    engine::CameraRig2D* rig = controller ? controller->cameraRig.Get() : nullptr;
    engine::Camera* camera = rig ? rig->camera() : nullptr;
    if (!camera || camera->aspect() <= 0) {
        return 0;
    }
    // Where the rig will centre: its targets' weighted middle, with the boss at the waypoint.
    float sum = 0;
    float weight = 0;
    float left = _targetPos.x - frameHalfWidth;
    float right = _targetPos.x + frameHalfWidth;
    for (int i = 0; i < rig->targetCount(); ++i) {
        engine::CameraTarget2D& target = rig->target(i);
        const engine::Transform* t = target.transform.Get();
        if (!t || target.leaving()) {
            continue;
        }
        // The slide has only begun, so the boss's own target counts at its destination, not at its
        // present position.
        float x = (t == &transform() ? _targetPos.x : t->position().x) + target.offset.x;
        sum += x * target.horizontalInfluence;
        weight += target.horizontalInfluence;
        // The boss's reach is already in left and right; the other targets widen the span by their
        // position alone.
        if (t != &transform()) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (weight <= 0) {
        return 0;
    }
    float centre = sum / weight;
    // The view is symmetric about its centre, so the farther side decides. With the boss at 10
    // reaching 3, the character at 0 and equal influences, the centre is 5 and the half width 8 +
    // 0.5; at an aspect of 0.5 that needs a size of 17.
    float halfWidth = std::max(centre - left, right - centre) + frameMargin;
    float size = halfWidth / camera->aspect();
    return std::max(0.0f, size - controller->originalCamOrthoSize);
}

}  // namespace Reachling
