#include "game/levels/BossMover.h"

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelManager.h"

namespace Reachling {

using engine::Vector2;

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
    float d =
        Vector2::Distance(snake->transform().position().xy(), {_targetPos.x + 5, _targetPos.y});
    int w = engine().screen().width;
    float threshold = w >= 1536 ? 14.0f : (w == 1125 ? 12.3f : 13.0f);
    if (d >= threshold) {
        float divisor = threshold == 12.3f && d > 16 ? 1.8f : (d < 16 ? 3.8f : 2.8f);
        currentZoomAmount = d / divisor;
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
        engine::Trace::Record("boss_zoom", {{"distance", d}, {"amount", currentZoomAmount}});
    }
}

}  // namespace Reachling
