#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/render/RenderModule.h"
#include "game/character/Snake.h"

namespace engine {
class GameObject;
class SettingsReader;
class Transform;
}  // namespace engine

namespace Reachling {

struct CharacterBinding;
class TreeBranch;

// A trunk that sprouts branches left and right while it rises; they ride the fallen trunk and
// wither on a rated landing or, faster, on a pull-back. Branches are pooled and recycled at
// every reset.
class Tree : public Snake {
public:
    // The branch every sprout is made from.
    struct BranchLook {
        std::string skeleton;
        std::string sortingLayer = "Snake";
        int sortingOrder = -1;
        float growTimeScale = 3;
        float shrinkTimeScale = 1;
        float fasterShrinkTimeScale = 5;
        std::string grow = "Grow";
        std::string shrink = "Shrink";
        std::string hidden = "Hidden";

        template <class V>
        void VisitFields(V& v) {
            v("skeleton", skeleton);
            v("sortingLayer", sortingLayer);
            v("sortingOrder", sortingOrder);
            v("growTimeScale", growTimeScale);
            v("shrinkTimeScale", shrinkTimeScale);
            v("fasterShrinkTimeScale", fasterShrinkTimeScale);
            v("grow", grow);
            v("shrink", shrink);
            v("hidden", hidden);
        }
    };
    struct Look {
        float branchSpawnInterval = 0;
        float branchSpawnHeight = 1;
        int poolCount = 10;
        BranchLook branch;

        template <class V>
        void VisitFields(V& v) {
            v("branchSpawnInterval", branchSpawnInterval);
            v("branchSpawnHeight", branchSpawnHeight);
            v("poolCount", poolCount);
            v("branch", branch);
        }
        bool CheckFields(engine::SettingsReader& reader) const;
    };

    float branchSpawnInterval = 0;
    float branchSpawnHeight = 1;
    int poolCount = 10;
    engine::Template branchPrefab;
    // First in, first out; kept in a vector so taking and returning allocate nothing once warm.
    std::vector<engine::Ref<engine::GameObject>> branchPool;
    std::vector<engine::Ref<TreeBranch>> treeBranchComponents;
    engine::Ref<engine::Transform> branchPoolHolder;
    bool isRightSide = true;
    bool spawning = false;
    float currentYpos = 0;

    void Wire(const Look& look, const CharacterBinding& binding);

    void OnCreated() override;
    void OnReset() override;
    void OnDrop() override;
    void OnExtend() override;
    void OnRetractStart() override;

    void PopulatePool();
    void ExtendPool();
    engine::GameObject* GetBranch(engine::Vector2 _pos, bool _negateScaleX);
    engine::Routine SpawnBranch();
    void HideBranches();
    void HideBranchesFaster();

    void Start() override;
    void OnDestroy() override;

private:
    void StopSpawning();
    void GiveBackBranchRoom();

    engine::RoutineHandle spawnRoutine_;
    // What the pool's branches take drawn, left in the draw list at every level's set-up:
    // more branches out than ever before would otherwise grow it in play.
    engine::DrawRoom branchRoom_;
};

// A branch from `look`: a skeleton carrying a TreeBranch, drawn with `art`.
engine::Template TreeBranchTemplate(std::string name, const Tree::BranchLook& look, GameArt& art);

}  // namespace Reachling
