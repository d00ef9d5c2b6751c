/*
 * Plays the tree from its shipped files and follows its branches through one attempt: they sprout
 * while the rise is held, are attached to body segments at the release, wither after a landing or
 * a pull-back and go back to the pool at the reset. A branch is either in branchPool or in
 * treeBranchComponents, and the tests judge the tree mainly by these two lists. StartTree has to
 * run first; after it come Hold, some frames, Release and the renderer's Init, in that order, as
 * far as a test goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ShippedCharacterFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeEvents.h"
#include "game/characters/Tree.h"
#include "game/characters/TreeBranch.h"

namespace Reachling::testing {
namespace {

using engine::Transform;
using engine::Vector3;

class TreeTest : public ShippedCharacterFixture {
protected:
    Tree& StartTree(int levelIndex = 1) {
        // The cast is unchecked and rests on the name "Tree" giving a character of that type.
        tree = &static_cast<Tree&>(Play("Tree", levelIndex));
        // Taken before any rise, so it is the size the pool starts with.
        pooled = tree->branchPool.size();
        return *tree;
    }
    // Every branch the tree made: in the pool or in use, never both.
    size_t BranchCount() const {
        // The pool holds game objects and the list in use holds their components, so both are
        // compared by the game object. The sum below is the true total because no branch is in
        // both.
        std::set<const engine::GameObject*> inPool;
        for (const auto& ref : tree->branchPool) {
            inPool.insert(ref.Get());
        }
        for (const auto& ref : tree->treeBranchComponents) {
            EXPECT_EQ(inPool.count(&ref->gameObject()), 0u) << "a branch both pooled and in use";
        }
        return tree->branchPool.size() + tree->treeBranchComponents.size();
    }
    float HeadY() const { return Renderer().head->position().y; }

    Tree* tree = nullptr;
    size_t pooled = 0;
};

TEST_F(TreeTest, SproutsAlternatelyOneStepApartOnlyBelowTheHead) {
    StartTree();
    ASSERT_EQ(pooled, static_cast<size_t>(tree->poolCount));
    float foot = tree->transform().position().y;
    Hold();
    Run(60);
    ASSERT_FALSE(tree->treeBranchComponents.empty());
    for (size_t i = 0; i < tree->treeBranchComponents.size(); ++i) {
        Transform& branch = tree->treeBranchComponents[i]->transform();
        // The first branch stands one step above the foot, not at it: with a foot at 0 and a step
        // of 1, branches 0, 1 and 2 are at 1, 2 and 3.
        EXPECT_NEAR(branch.position().y, foot + tree->branchSpawnHeight * (i + 1), 1e-4f);
        EXPECT_LE(branch.position().y, HeadY());
        // The first grows to the right, the next mirrored to the left.
        EXPECT_EQ(branch.localScale().x < 0, i % 2 == 1) << "branch " << i;
    }
}

TEST_F(TreeTest, WaitingAtFullLengthOrASecondRiseSproutsNoMore) {
    StartTree();
    Hold();
    // The rise reaches its full 20 units after two seconds and waits there.
    Run(360);
    size_t grown = tree->treeBranchComponents.size();
    // At most one branch for each whole unit between foot and head: a trunk 19.7 high allows 19.
    EXPECT_LE(grown, static_cast<size_t>(std::floor(HeadY() - tree->transform().position().y)));
    tree->OnExtend();  // a second rise in the same attempt restarts the one routine
    Run(30);
    EXPECT_EQ(tree->treeBranchComponents.size(), grown);
    // A set drops equal values, so it is smaller than the list if the second rise sprouted again
    // at a height already taken.
    std::set<float> heights;
    for (const auto& branch : tree->treeBranchComponents) {
        heights.insert(branch->transform().position().y);
    }
    EXPECT_EQ(heights.size(), grown) << "two branches at one height";
}

TEST_F(TreeTest, ThePoolGrowsOnDemandAndTakesEveryBranchBackAtTheReset) {
    StartTree();
    Hold();
    Run(150);  // about 19 branches: more than the pool held
    // Without this the test would pass without the pool ever having had to grow.
    ASSERT_GT(tree->treeBranchComponents.size(), pooled);
    // Counted while branches are still in use; the reset has to bring exactly this many back to
    // the pool.
    size_t made = BranchCount();
    Release();
    Run(2);
    Renderer().Init();
    EXPECT_TRUE(tree->treeBranchComponents.empty());
    EXPECT_EQ(tree->branchPool.size(), made);
    for (const auto& ref : tree->branchPool) {
        EXPECT_FALSE(ref->activeSelf());
        EXPECT_EQ(ref->GetComponent<engine::SkeletonAnimation>()->AnimationName(), "Hidden");
    }
    // The next attempt takes them from the pool again and makes none.
    Hold();
    // A shorter rise than the first, so the pool can meet the demand and the total must stay the
    // same.
    Run(60);
    EXPECT_EQ(BranchCount(), made);
}

TEST_F(TreeTest, TheReleaseStopsSproutingAndAttachesEachBranchToItsSegment) {
    StartTree();
    Hold();
    Run(90);
    // One branch above the whole trunk: it is not attached and stays in the air.
    engine::GameObject* stray = tree->GetBranch({0, HeadY() + 2}, false);
    ASSERT_NE(stray, nullptr);
    Release();
    Run(1);
    EXPECT_FALSE(tree->spawning);
    // The count includes the stray, which was added by hand before the release.
    size_t grown = tree->treeBranchComponents.size();
    const auto& points = Renderer().currentPoints;
    for (const auto& ref : tree->treeBranchComponents) {
        TreeBranch& branch = *ref;
        if (&branch.gameObject() == stray) {
            EXPECT_FALSE(branch.isActive);
            continue;
        }
        ASSERT_TRUE(branch.isActive);
        // A branch has to hang between neighbours in the renderer's list, so its upper point is
        // looked up there and the entry before it must be its lower one.
        auto b = std::find(points.begin(), points.end(), branch.b);
        ASSERT_NE(b, points.end());
        EXPECT_EQ(*(b - 1), branch.a) << "attached between consecutive points";
        // The margin allows for rounding when a branch stands right at an end of its segment.
        EXPECT_GE(branch.t, -1e-4f);
        EXPECT_LE(branch.t, 1 + 1e-4f);
    }
    Vector3 strayAt = stray->transform().position();
    Run(30);
    EXPECT_EQ(tree->treeBranchComponents.size(), grown) << "sprouting went on after the release";
    EXPECT_NEAR(Vector3::Distance(stray->transform().position(), strayAt), 0, 1e-5f);
    // A branch follows early in a frame, from where the points were at the end of the last.
    std::vector<Vector3> expected;
    for (const auto& ref : tree->treeBranchComponents) {
        // A branch without points gets a zero vector as a placeholder, so that expected keeps the
        // same indices as the list; the loop below skips such a branch by isActive.
        expected.push_back(Vector3::Lerp(ref->a ? ref->a->position() : Vector3(),
                                         ref->b ? ref->b->position() : Vector3(), ref->t));
    }
    Run(1);
    for (size_t i = 0; i < expected.size(); ++i) {
        TreeBranch& branch = *tree->treeBranchComponents[i];
        if (branch.isActive) {
            EXPECT_NEAR(Vector3::Distance(branch.transform().position(), expected[i]), 0, 1e-4f);
        }
    }
}

TEST_F(TreeTest, ALandingWithersTheBranchesAndAPullBackWithersThemFaster) {
    struct Case {
        const char* name;
        bool landing;
    };
    // Both cases play the same shrink animation and differ in its speed alone. The landing goes
    // through the event, the pull-back through a direct call.
    for (Case c : {Case{"rated landing", true}, Case{"pull-back", false}}) {
        SCOPED_TRACE(c.name);
        StartTree();
        Hold();
        Run(40);
        Release();
        Run(2);
        if (c.landing) {
            tree->snakeEvents->Raise(tree->snakeEvents->OnTargetHit, "OnTargetHit");
        } else {
            tree->OnRetractStart();
        }
        // With no branch the loop below would check nothing and still pass.
        ASSERT_FALSE(tree->treeBranchComponents.empty());
        for (const auto& ref : tree->treeBranchComponents) {
            EXPECT_FALSE(ref->isActive);
            EXPECT_EQ(ref->skeleton->AnimationName(), ref->shrink);
            EXPECT_FLOAT_EQ(ref->skeleton->state().timeScale,
                            c.landing ? ref->shrinkTimeScale : ref->fasterShrinkTimeScale);
        }
        Renderer().Init();
    }
}

TEST_F(TreeTest, ABranchOnASegmentOfNoLengthSitsAtItsMiddle) {
    StartTree();
    TreeBranch& branch = *tree->GetBranch({0, 1}, false)->GetComponent<TreeBranch>();
    Transform& point = engine.CreateObject("point").transform();
    point.SetPosition({0, 2, 0});
    // Both ends are the same point, so the length to divide by is 0; the fraction has to fall back
    // to 0.5.
    branch.SetPositionAnchor(&point, &point);
    EXPECT_FLOAT_EQ(branch.t, 0.5f);
    // The branch is placed from its fraction during a frame, so a NaN would reach its position
    // here.
    Run(1);
    EXPECT_TRUE(std::isfinite(branch.transform().position().y));
}

}  // namespace
}  // namespace Reachling::testing
