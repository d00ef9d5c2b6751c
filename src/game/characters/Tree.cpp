/*
 * Grows branches on alternate sides of a rising trunk and recycles them through a pool. OnExtend
 * starts a routine that takes a branch from branchPool whenever the head has risen far enough, and
 * records it in treeBranchComponents. OnDrop stops the routine and ties each recorded branch to a
 * segment of the body. Withered branches stay recorded; OnReset alone puts them back in the pool.
 * The pool also reserves drawing room in the render module, which has to be given back when the
 * pool goes.
 */
#include "game/characters/Tree.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterParts.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/CharacterBehaviours.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/TreeBranch.h"
#include "game/core/GameArt.h"

namespace Reachling {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

engine::Template TreeBranchTemplate(std::string name, const Tree::BranchLook& look, GameArt& art) {
    // The name and look are copied into the template, but the art is held by pointer, so it must
    // outlive every use of the template.
    GameArt* drawer = &art;
    return {name, [name, look, drawer](engine::Engine& engine, Transform* parent) -> GameObject& {
                GameObject& root = engine.CreateObject(name, parent);
                auto& skeleton = root.AddComponent<engine::SkeletonAnimation>();
                skeleton.SetSkeletonData(drawer->Skeleton(engine, look.skeleton), look.hidden,
                                         false);
                skeleton.loop = false;
                skeleton.SetSortingLayerName(look.sortingLayer);
                skeleton.sortingOrder = look.sortingOrder;
                auto& branch = root.AddComponent<TreeBranch>();
                branch.growTimeScale = look.growTimeScale;
                branch.shrinkTimeScale = look.shrinkTimeScale;
                branch.fasterShrinkTimeScale = look.fasterShrinkTimeScale;
                branch.grow = look.grow;
                branch.shrink = look.shrink;
                branch.hidden = look.hidden;
                branch.skeleton = &skeleton;
                return root;
            }};
}

bool Tree::Look::CheckFields(engine::SettingsReader& reader) const {
    return !branch.skeleton.empty() || reader.FailField("branch", "a branch needs a skeleton");
}

void Tree::Wire(const Look& look, const CharacterBinding& binding) {
    branchSpawnInterval = look.branchSpawnInterval;
    branchSpawnHeight = look.branchSpawnHeight;
    poolCount = look.poolCount;
    // Without a skeleton (a fault already reported) the tree grows no branches.
    GameArt* art = binding.parts.art();
    if (!look.branch.skeleton.empty() && art) {
        branchPrefab = TreeBranchTemplate("Tree Branch", look.branch, *art);
    }
}

// Wire has to run before this: filling the pool needs poolCount and branchPrefab, and without a
// prefab the pool stays empty.
void Tree::OnCreated() {
    Snake::OnCreated();
    PopulatePool();
    currentYpos = transform().position().y;
}

void Tree::Start() {
    if (snakeEvents) {
        snakeEvents->OnTargetHit.Add(this, &Tree::HideBranches);
    }
}

void Tree::OnDestroy() {
    StopSpawning();
    if (SnakeEvents* events = snakeEvents.Get()) {
        events->OnTargetHit.Remove(this, &Tree::HideBranches);
    }
    if (Transform* holder = branchPoolHolder.Get()) {
        // The holder is created without a parent, so it has to be destroyed explicitly. Branches
        // stay under it even while in use, so they go with it.
        engine().Destroy(&holder->gameObject());
    }
    branchPool.clear();
    treeBranchComponents.clear();
    GiveBackBranchRoom();
}

void Tree::GiveBackBranchRoom() {
    if (auto* render = engine().FindModule<engine::RenderModule>()) {
        render->RemoveRoomForHidden(branchRoom_);
    }
    // Zeroed so that a second call does not give the same room back twice.
    branchRoom_ = {};
}

void Tree::PopulatePool() {
    if (Transform* holder = branchPoolHolder.Get()) {
        engine().Destroy(&holder->gameObject());
    }
    GameObject& holder = engine().CreateObject("Branch Holder");
    // Out of view: pooled branches wait here.
    holder.transform().SetPosition({-100, -100, 0});
    branchPoolHolder = &holder.transform();
    treeBranchComponents.clear();
    branchPool.clear();
    GiveBackBranchRoom();
    // Room for twice the starting pool, so 10 gives 20, which leaves space for branches added
    // later. A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // size.
    size_t expected = static_cast<size_t>(std::max(poolCount, 0)) * 2;
    treeBranchComponents.reserve(expected);
    branchPool.reserve(expected);
    for (int i = 0; i < poolCount; ++i) {
        ExtendPool();
    }
}

void Tree::ExtendPool() {
    if (!branchPrefab || !branchPoolHolder) {
        return;
    }
    GameObject* branch = engine::Instantiate(branchPrefab, branchPoolHolder.Get());
    if (!branch) {
        return;
    }
    branch->SetActive(false);
    branchPool.emplace_back(branch);
    if (const auto* skeleton = branch->GetComponent<engine::SkeletonAnimation>()) {
        // The mesh holds room for the skeleton's largest pose.
        const engine::SkeletonMesh& mesh = skeleton->mesh();
        engine::DrawRoom room = engine::RenderModule::RoomWithFringe(
            mesh.batches().capacity(), mesh.vertexRoom(), mesh.indexRoom());
        engine().Module<engine::RenderModule>().AddRoomForHidden(room);
        // Adds up exactly what was reserved, so that GiveBackBranchRoom can return the same
        // amount.
        branchRoom_ += room;
    }
}

// Takes the branch that has waited longest, making one more if the pool is empty. Returns null if
// none can be made or if the one taken no longer exists; that dead entry is dropped from the pool
// either way.
GameObject* Tree::GetBranch(engine::Vector2 _pos, bool _negateScaleX) {
    if (branchPool.empty()) {
        ExtendPool();
    }
    if (branchPool.empty()) {
        return nullptr;
    }
    GameObject* branch = branchPool.front().Get();
    branchPool.erase(branchPool.begin());
    if (!branch) {
        return nullptr;
    }
    branch->SetActive(true);
    Transform& place = branch->transform();
    place.SetPosition(Vector3(_pos));
    Vector3 scale = place.localScale();
    // The flip works from the present scale, so it relies on Init having set it back to one: a
    // branch left at -1 would be turned to 1 by the next flip.
    place.SetLocalScale({_negateScaleX ? -scale.x : scale.x, scale.y, 1});
    if (auto* component = branch->GetComponent<TreeBranch>()) {
        component->Grow();
        treeBranchComponents.emplace_back(component);
    }
    return branch;
}

engine::Routine Tree::SpawnBranch() {
    spawning = true;
    while (spawning) {
        // With the last branch at height 2 and a spacing of 1, the next waits until the head
        // reaches 3. The height is kept between routines, so a restarted one carries on above the
        // last branch.
        float next = currentYpos + branchSpawnHeight;
        Transform* head = snakeRenderer ? snakeRenderer->head.Get() : nullptr;
        // A branch never sprouts above the head, so the rise's wait at full length adds none.
        if (!head || next > head->position().y) {
            co_await engine::NextFrame();
            continue;
        }
        currentYpos = next;
        // A null result is ignored: the height and side have moved on, so that place simply stays
        // bare. The first branch after a reset is not flipped.
        GetBranch({transform().position().x, currentYpos}, !isRightSide);
        isRightSide = !isRightSide;
        co_await engine::WaitForSeconds(branchSpawnInterval);
    }
}

// With no routine running, this only clears the flag.
void Tree::StopSpawning() {
    spawning = false;
    if (spawnRoutine_) {
        StopRoutine(spawnRoutine_);
        spawnRoutine_ = {};
    }
}

void Tree::OnExtend() {
    // One routine at a time: a second rise in the same attempt restarts it.
    StopSpawning();
    spawnRoutine_ = StartRoutine(SpawnBranch());
}

void Tree::OnDrop() {
    // Stopped first, so that no branch sprouts after the loop below and misses its anchor.
    StopSpawning();
    if (!snakeRenderer) {
        return;
    }
    const auto& points = snakeRenderer->currentPoints;
    for (auto& ref : treeBranchComponents) {
        TreeBranch* branch = ref.Get();
        if (!branch) {
            continue;
        }
        float y = branch->transform().position().y;
        // Finds the first segment whose upper point lies above the branch. With points at heights
        // 0, 1, 2 and 3, a branch at 1.5 is tied to the points at 1 and 2. The search begins at
        // point 1, so a branch below that point also gets the segment from 1 to 2. A branch at or
        // above the last point gets no anchor, and fewer than three points anchor nothing.
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            Transform* above = points[i + 1].Get();
            if (above && y < above->position().y) {
                branch->SetPositionAnchor(points[i].Get(), above);
                break;
            }
        }
    }
}

void Tree::OnRetractStart() {
    HideBranchesFaster();
}

void Tree::HideBranches() {
    for (auto& ref : treeBranchComponents) {
        if (TreeBranch* branch = ref.Get()) {
            branch->Shrink();
        }
    }
}

void Tree::HideBranchesFaster() {
    for (auto& ref : treeBranchComponents) {
        if (TreeBranch* branch = ref.Get()) {
            branch->ShrinkFaster();
        }
    }
}

void Tree::OnReset() {
    StopSpawning();
    currentYpos = transform().position().y;
    isRightSide = true;
    for (auto& ref : treeBranchComponents) {
        if (TreeBranch* branch = ref.Get()) {
            branch->Init();
            branchPool.emplace_back(&branch->gameObject());
        }
    }
    // Cleared because the branches are back in the pool; keeping them here would add them a second
    // time at the next reset.
    treeBranchComponents.clear();
}

}  // namespace Reachling
