#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/core/Accessible.h"
#include "game/progress/UISettings.h"

namespace engine {
class GameObject;
}

namespace Reachling {

// The extra life: from the third attempt at a level a pickup lies on its first target; taking
// it holds (and saves) an extra life, which the next miss spends for another try.
//
// Each purpose has its own flight: the pickup flying to the icon, and the spent life flying
// from the icon to the head. Spending the life ends a pickup flight still under way, and a
// spent life always pulls the character back, even when its flight cannot finish.
class ExtraLifeManager : public Accessible<ExtraLifeManager> {
public:
    const Settings::UISettings* settings = nullptr;
    engine::TemplateRef extraLifeIconPrefab;
    engine::Ref<engine::GameObject> currentExtraLife;
    engine::Ref<engine::Transform> targetTransform;
    engine::Vector3 targetPos;
    bool withExtraLife = false;
    int targetIndex = -1;
    bool availableExtraLife = false;
    bool movingToTargetDestination = false;

    void Start() override;
    void Update() override;
    void Init();
    void ShowExtraLife(engine::Vector2 _pos, int _targetIndex, bool _isHidden = false);
    // The motor's question on every hit: is the pickup on this target?
    bool HasExtraLifeOffer(int _targetIndex) const;
    void Get();
    void Use();

    // Pull-backs started by spent lives so far.
    int retractions() const { return retractions_; }
    bool useFlightUnderWay() const { return useFlight_.object.Get() != nullptr || usePending_; }

private:
    struct Flight {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Transform> target;
    };
    const Settings::ExtraLifeSettings& Tuning() const;
    void StartFlight(Flight& flight, engine::Transform* target);
    // Moves a flight on; true when it has arrived (or cannot go on).
    bool Step(Flight& flight, float deltaTime);
    void EndFlight(Flight& flight);
    void BeginUseFlight();
    void Retract();
    // Where a flight's destination is in the world; the icon's screen point is seen through the
    // main camera.
    static engine::Vector3 WorldPointOf(const engine::Transform& target);
    static engine::Transform* IconTransform();
    static engine::Transform* HeadTransform();

    Flight pickupFlight_;
    Flight useFlight_;
    bool usePending_ = false;
    int retractions_ = 0;
};

}  // namespace Reachling
