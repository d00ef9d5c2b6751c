/*
 * Runs the extra life from offer to spending: ShowExtraLife places the pickup, Get turns it into a
 * held and saved life, and Use spends that life and leads to Retract. Init clears an untaken offer
 * when a level is set up afresh. The two flights share one path: StartFlight begins the shrinking
 * and fading, Update moves them through Step, and EndFlight removes the object. availableExtraLife
 * and targetIndex describe the offer, while withExtraLife is the life in hand.
 */
#include "game/progress/ExtraLifeManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/levels/LevelManager.h"
#include "game/progress/ExtraLifeUI.h"
#include "game/progress/GameplayUI.h"
#include "game/progress/ProgressSaves.h"

namespace Reachling {

using engine::Vector3;

// With no settings wired, the struct's own defaults serve. They are static, so the returned
// reference stays valid after the call.
const Settings::ExtraLifeSettings& ExtraLifeManager::Tuning() const {
    static const Settings::ExtraLifeSettings kDefaults;
    return settings ? settings->extraLifeSettings : kDefaults;
}

void ExtraLifeManager::Start() {
    withExtraLife = ProgressSaves::ExtraLife();
    if (UI::GameplayUI* gameplay = UI::GameplayUI::Instance()) {
        withExtraLife ? gameplay->ShowExtraLifeIcon() : gameplay->HideExtraLifeIcon();
    }
}

// Does nothing while failCount is above 0, so a pickup offered for a retry keeps its place through
// the next set-up. A pickup already taken belongs to its flight and is not touched here.
void ExtraLifeManager::Init() {
    LevelManager* levels = LevelManager::Instance();
    if (levels && levels->failCount > 0) {
        return;
    }
    availableExtraLife = false;
    targetIndex = -1;
    if (engine::GameObject* pickup = currentExtraLife.Get()) {
        engine().Destroy(pickup);
    }
    currentExtraLife = nullptr;
}

// Offers from the second failure on: failCount 1 returns, 2 goes on. A missing LevelManager counts
// as no failures, and a life in hand or a pickup already placed also ends the call.
void ExtraLifeManager::ShowExtraLife(engine::Vector2 _pos, int _targetIndex, bool _isHidden) {
    LevelManager* levels = LevelManager::Instance();
    int failures = levels ? levels->failCount : 0;
    if (withExtraLife || failures < 2 || currentExtraLife.Get()) {
        return;
    }
    const engine::Template* source = extraLifeIconPrefab.Resolve();
    if (!source) {
        return;
    }
    // yOffset is subtracted, so with the default 0.55 a point at y 2 gets its pickup at y 1.45.
    engine::GameObject* pickup =
        engine::Instantiate(*source, {_pos.x, _pos.y - Tuning().yOffset, 0});
    if (!pickup) {
        return;
    }
    pickup->SetActive(!_isHidden);
    targetIndex = _targetIndex;
    // Remembered at once, so a second offer sees it and a new level set-up removes it.
    currentExtraLife = pickup;
    // Set after the pickup exists, so a template that cannot be made does not leave
    // HasExtraLifeOffer answering yes.
    availableExtraLife = true;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("extra_life_offered", {{"target", _targetIndex}});
    }
}

bool ExtraLifeManager::HasExtraLifeOffer(int _targetIndex) const {
    return availableExtraLife && _targetIndex == targetIndex;
}

// The offer is closed first, so a second call gives nothing. The life is held and saved before the
// flight begins, which makes the flight mere show: closing the program during it loses nothing.
void ExtraLifeManager::Get() {
    if (!availableExtraLife) {
        return;
    }
    availableExtraLife = false;
    targetIndex = -1;
    withExtraLife = true;
    ProgressSaves::SaveExtraLifeStatus(true);
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("extra_life_taken", {});
    }
    // The pickup passes from the offer to the flight, so a level set-up during the flight does not
    // destroy it through currentExtraLife.
    pickupFlight_.object = currentExtraLife;
    currentExtraLife = nullptr;
    // With nothing left to fly, the icon is shown now instead of on arrival in Update.
    if (!pickupFlight_.object) {
        if (UI::GameplayUI* gameplay = UI::GameplayUI::Instance()) {
            gameplay->ShowExtraLifeIcon();
        }
        return;
    }
    StartFlight(pickupFlight_, IconTransform());
}

// Refuses while an earlier spending is still waiting or flying, so one life gives one pull-back.
void ExtraLifeManager::Use() {
    if (!withExtraLife || usePending_ || useFlight_.object) {
        return;
    }
    withExtraLife = false;
    // Saved at once: a program closed during the flight must not hand the life back.
    ProgressSaves::SaveExtraLifeStatus(false);
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("extra_life_used", {});
    }
    EndFlight(pickupFlight_);
    // Covers the wait before a flying object exists: useFlightUnderWay and the guard above both
    // read it.
    usePending_ = true;
    engine::Tweens()
        .DelayedCall(
            Tuning().useExtraLifeDelay, [this] { BeginUseFlight(); }, true)
        .SetLink(this);
}

void ExtraLifeManager::BeginUseFlight() {
    usePending_ = false;
    if (UI::GameplayUI* gameplay = UI::GameplayUI::Instance()) {
        gameplay->HideExtraLifeIcon();
    }
    engine::Transform* icon = IconTransform();
    engine::Transform* head = HeadTransform();
    const engine::Template* source = extraLifeIconPrefab.Resolve();
    engine::GameObject* copy = nullptr;
    // The copy needs a template, a start and a destination. If one is missing, copy stays null and
    // the pull-back happens at once.
    if (source && icon && head) {
        Vector3 at = WorldPointOf(*icon);
        copy = engine::Instantiate(*source, {at.x, at.y, 0});
    }
    if (!copy) {
        // Nothing can fly: pull the character back all the same, so it is never left stuck.
        Retract();
        return;
    }
    copy->SetActive(true);
    useFlight_.object = copy;
    StartFlight(useFlight_, head);
}

// A null target is allowed: the next Step reports the flight finished and EndFlight removes the
// object.
void ExtraLifeManager::StartFlight(Flight& flight, engine::Transform* target) {
    flight.target = target;
    engine::GameObject* object = flight.object.Get();
    if (!object) {
        return;
    }
    const Settings::ExtraLifeSettings& tuning = Tuning();
    engine::TweenLocalScale(object->transform(), tuning.targetScale, tuning.scaleSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::InBack);
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) {
        // The last number is a rate, not a duration: at 5 per second, alpha 1 reaches 0 in 0.2
        // seconds.
        engine::Tweens()
            .To(
                sprite, [sprite] { return sprite->color.a; },
                [sprite](float a) { sprite->color.a = a; }, 0.0f, tuning.fadeSpeed)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear);
    }
    movingToTargetDestination = true;
}

// The destination is read again on each call, so the flight follows a target that moves. A lost
// object or target counts as arrival, which lets Update clean up.
bool ExtraLifeManager::Step(Flight& flight, float deltaTime) {
    engine::GameObject* object = flight.object.Get();
    engine::Transform* target = flight.target.Get();
    if (!object || !target) {
        return true;
    }
    Vector3 at = object->transform().position();
    targetPos = WorldPointOf(*target);
    engine::Vector2 to = targetPos.xy() - at.xy();
    float distance = to.Length();
    float step = Tuning().moveSpeed * deltaTime;
    // Lands when this frame's step would reach or pass the target: speed 5 over 0.02 seconds is a
    // step of 0.1, so a distance of 0.08 snaps. It also keeps a zero distance out of the division
    // below.
    if (distance <= step || distance <= 0.05f) {
        object->transform().SetPosition(targetPos);
        return true;
    }
    engine::Vector2 next = at.xy() + to * (step / distance);
    object->transform().SetPosition({next.x, next.y, 0});
    return engine::Vector2::Distance(next, targetPos.xy()) <= 0.05f;
}

// Tweens are killed before the object goes, so none writes to a destroyed transform. An idle
// flight may be passed, as Use does without checking.
void ExtraLifeManager::EndFlight(Flight& flight) {
    if (engine::GameObject* object = flight.object.Get()) {
        engine::Tweens().KillTweensOf(&object->transform());
        engine().Destroy(object);
    }
    flight.object = nullptr;
    flight.target = nullptr;
}

void ExtraLifeManager::Update() {
    float dt = engine().time().deltaTime;
    if (pickupFlight_.object && Step(pickupFlight_, dt)) {
        EndFlight(pickupFlight_);
        if (withExtraLife) {
            if (UI::GameplayUI* gameplay = UI::GameplayUI::Instance()) {
                gameplay->ShowExtraLifeIcon();
            }
        }
    }
    if (useFlight_.object && Step(useFlight_, dt)) {
        // The flight is closed before the pull-back, so the snake's hook already sees
        // useFlightUnderWay as false.
        EndFlight(useFlight_);
        Retract();
    }
    // Taken from both flights, so one landing does not clear it while the other still flies.
    movingToTargetDestination = pickupFlight_.object || useFlight_.object;
}

// The count and the trace record grow even when there is no snake or motor to pull back. The hook
// runs before the motor starts.
void ExtraLifeManager::Retract() {
    LevelManager* levels = LevelManager::Instance();
    Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
    ++retractions_;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("extra_life_retract", {});
    }
    if (snake && snake->snakeMotor) {
        snake->CallHook(&Snake::OnRetractStart, "OnRetractStart");
        snake->snakeMotor->Retract();
    }
}

// A target carrying ExtraLifeUI is converted from screen to world; one without it is taken as a
// world position already. The result lies at z 0.
Vector3 ExtraLifeManager::WorldPointOf(const engine::Transform& target) {
    Vector3 p = target.position();
    // The icon lives on a screen-space canvas, whose units are screen pixels.
    engine::Camera* camera = engine::Camera::main();
    if (camera && target.gameObject().GetComponent<UI::ExtraLifeUI>()) {
        p = camera->ScreenToWorldPoint({p.x, p.y, 0});
    }
    return {p.x, p.y, 0};
}

engine::Transform* ExtraLifeManager::IconTransform() {
    UI::GameplayUI* gameplay = UI::GameplayUI::Instance();
    UI::ExtraLifeUI* icon = gameplay ? gameplay->extraLifeUI.Get() : nullptr;
    return icon ? &icon->transform() : nullptr;
}

engine::Transform* ExtraLifeManager::HeadTransform() {
    LevelManager* levels = LevelManager::Instance();
    Snake* snake = levels ? levels->mainSnake.Get() : nullptr;
    SnakeRenderer* body = snake ? snake->snakeRenderer.Get() : nullptr;
    return body ? body->head.Get() : nullptr;
}

}  // namespace Reachling
