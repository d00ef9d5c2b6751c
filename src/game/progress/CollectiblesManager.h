#pragma once

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/core/Accessible.h"
#include "game/progress/CrystalReward.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Reachling {

// The crystals of a level: the pickup on the last target with its rolled value, its
// collection, and the in-memory copy of the balance.
class CollectiblesManager : public Accessible<CollectiblesManager> {
public:
    const Settings::CrystalReward* settings = nullptr;
    // The crystal pickup's template.
    engine::TemplateRef collectiblePrefab;
    engine::Ref<engine::Image> crystalIcon;
    int currentCount = 0;
    int targetIndex = -1;
    bool availableCollectible = false;
    engine::Ref<engine::GameObject> currentCollectible;
    int currentCollectibleValue = 0;
    bool obtainedCrystal = false;

    void Start() override;
    void Reset();
    void PlaceCrystal();
    void PlaceCrystalInBoss();
    void Get(int _targetIndex);
    void Collect();
    void ModifyCrystalCounter(int _val);

private:
    const Settings::CrystalReward& Reward() const;
};

}  // namespace Reachling
