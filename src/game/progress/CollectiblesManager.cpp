/*
 * Decides whether a level gets a crystal, rolls its value and handles its collection. PlaceCrystal
 * puts a pickup at the last target and remembers that target's index; Get collects only when the
 * same index is reported while the pickup is available. Collecting does not change the balance
 * here: currentCount is a copy, read from the saves or set through ModifyCrystalCounter.
 */
#include "game/progress/CollectiblesManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "game/levels/LevelPoints.h"
#include "game/progress/CollectibleAnimator.h"
#include "game/progress/ProgressSaves.h"
#include "game/targets/TargetSections.h"

namespace Reachling {

// The defaults are static so that the returned reference stays valid when no settings are linked.
const Settings::CrystalReward& CollectiblesManager::Reward() const {
    static const Settings::CrystalReward kDefaults;
    return settings ? *settings : kDefaults;
}

void CollectiblesManager::Start() {
    currentCount = ProgressSaves::CrystalCount();
}

// Clears the pickup and its target and reads the balance again. The last value and obtainedCrystal
// are kept, so they can still be read afterwards.
void CollectiblesManager::Reset() {
    availableCollectible = false;
    targetIndex = -1;
    if (engine::GameObject* pickup = currentCollectible.Get()) {
        engine().Destroy(pickup);
    }
    currentCollectible = nullptr;
    currentCount = ProgressSaves::CrystalCount();
}

void CollectiblesManager::PlaceCrystal() {
    obtainedCrystal = false;
    const Settings::CrystalReward& reward = Reward();
    // With a frequency of 0.3, a roll of 0.45 places nothing and a roll of 0.2 goes on.
    if (engine().random().Value() > reward.frequency) {
        // No pickup means no reward: the previous level's value must not be paid again.
        currentCollectibleValue = 0;
        return;
    }
    LevelPoints* level = LevelPoints::Instance();
    if (!level || level->levels.empty()) {
        currentCollectibleValue = 0;
        return;
    }
    targetIndex = static_cast<int>(level->levels.size()) - 1;
    engine::Transform* target = level->levels.back().targetPoint.Get();
    TargetSections* sections =
        target ? target->gameObject().GetComponent<TargetSections>() : nullptr;
    // A boss target gets no pickup; its value is rolled in PlaceCrystalInBoss.
    if (!target || (sections && sections->isBossTarget)) {
        return;
    }
    engine::Vector3 at = target->position();
    if (const engine::Template* source = collectiblePrefab.Resolve()) {
        if (engine::GameObject* pickup = engine::Instantiate(*source, {at.x, at.y - 1, 0})) {
            pickup->SetActive(true);
            currentCollectible = pickup;
        }
    }
    // The integer Range leaves out its upper end, hence the + 1: rewards from 1 to 3 call Range(1,
    // 4).
    currentCollectibleValue = engine().random().Range(reward.minReward, reward.maxReward + 1);
    availableCollectible = true;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("crystal_placed",
                              {{"target", targetIndex}, {"value", currentCollectibleValue}});
    }
}

void CollectiblesManager::PlaceCrystalInBoss() {
    obtainedCrystal = false;
    const Settings::CrystalReward& reward = Reward();
    currentCollectibleValue =
        engine().random().Range(reward.minBossReward, reward.maxBossReward + 1);
}

void CollectiblesManager::Get(int _targetIndex) {
    if (_targetIndex == targetIndex && availableCollectible) {
        Collect();
    }
}

void CollectiblesManager::Collect() {
    obtainedCrystal = true;
    // Cleared at once, so a second Get for the same target does nothing.
    availableCollectible = false;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("crystal_collected", {{"value", currentCollectibleValue}});
    }
    if (engine::GameObject* pickup = currentCollectible.Get()) {
        if (CollectibleAnimator* animator = pickup->GetComponent<CollectibleAnimator>()) {
            animator->Animate(currentCollectibleValue);
        }
    }
}

void CollectiblesManager::ModifyCrystalCounter(int _val) {
    currentCount = _val;
}

}  // namespace Reachling
