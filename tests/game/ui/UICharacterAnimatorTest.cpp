/*
 * Drives the store's figures through selection and idling and checks rectangles and skeleton
 * animations at chosen moments. Figure builds a complete figure with fixed timings,
 * AnimateSelection or AnimateIdle changes its state, and Seconds advances the engine frame by
 * frame until the next check. Most expectations follow from when a delay or a stretch ends, so the
 * times in a test belong together and have to be changed together. The later tests cover the kinds
 * that move more than a body, a head and one skeleton.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UICharacterAnimator.h"
#include "game/ui/UICharacterAnimatorLumberjack.h"
#include "game/ui/UICharacterAnimatorPrisoner.h"
#include "game/ui/UICharacterFishingRod.h"
#include "game/ui/UICharacterJetpack.h"
#include "game/ui/UICharacterKarateka.h"
#include "game/ui/UICharacterTree.h"

namespace Reachling::UI {
namespace {

using engine::RectTransform;
using engine::SkeletonGraphic;

// A canvas with one figure: a body, a head and a skeleton whose animations are named
// Idle and Stretching, at 60 frames a second of real time.
class UICharacterAnimatorTest : public ::testing::Test {
protected:
    UICharacterAnimatorTest() {
        engine::Log::SetStderrEnabled(false);
        canvas = &engine::Canvas::CreateObject(engine, "Store");
    }
    ~UICharacterAnimatorTest() override { engine::Log::SetStderrEnabled(true); }

    RectTransform& Rect(const std::string& name, engine::Transform& parent, float y, float height) {
        RectTransform& rect = RectTransform::CreateObject(engine, name, &parent);
        rect.Place({0.5f, 0}, {40, height}, {0, y});
        return rect;
    }
    // Starts out looping Idle, so a test can tell a skeleton that was told to play something from
    // one left alone.
    SkeletonGraphic& Skeleton(const std::string& name, engine::Transform& parent,
                              const char* file = "karateka.json") {
        RectTransform& rect = Rect(name, parent, 0, 40);
        auto& skeleton = rect.gameObject().AddComponent<SkeletonGraphic>();
        skeleton.SetSkeletonData(engine.Module<engine::SkeletonSystem>().Load(
                                     std::string(REACHLING_ASSETS_DIR) + "/skeletons/" + file),
                                 "Idle", true);
        return skeleton;
    }
    // The kind is a template argument so that the special figures get the same base set-up; a test
    // then adds the parts that its kind needs. Without a head, top stays unset.
    template <class Kind = UICharacterAnimator>
    Kind& Figure(bool withTop = true) {
        RectTransform& root = Rect("Figure", canvas->transform(), 0, 300);
        auto& figure = root.gameObject().AddComponent<Kind>();
        figure.body = &Rect("Body", root.transform(), 10, 100);
        if (withTop) {
            figure.top = &Rect("Top", root.transform(), 110, 40);
        }
        figure.skeleton = &Skeleton("Skeleton", root.transform());
        figure.idleAnimation = "Idle";
        figure.stretchingAnimation = "Stretching";
        figure.playStretchingAnimation = true;
        // The figure's own timing: 0.25 s of waiting and 0.5 s of stretching, so a selection with
        // zeros is finished after 0.75 s.
        figure.stretchTime = 0.5f;
        figure.animationDelay = 0.25f;
        // The head sits on the body at both ends: 10 + 100 = 110 when idle, 20 + 220 = 240 when
        // stretched.
        figure.bodyIdleY = 10;
        figure.bodyStretchY = 20;
        figure.bodyIdleHeight = 100;
        figure.bodyStretchHeight = 220;
        figure.topIdleY = 110;
        figure.topStretchY = 240;
        return figure;
    }
    void Seconds(float seconds) {
        // Adding a half rounds to the nearest frame, because a product such as 0.7 * 60 may come
        // out just below 42 and would otherwise lose one.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            engine.Tick();
        }
    }
    static std::string Playing(const engine::Ref<SkeletonGraphic>& skeleton) {
        return skeleton->AnimationName();
    }

    engine::Engine engine;
    engine::Canvas* canvas = nullptr;
};

TEST_F(UICharacterAnimatorTest, ASelectionWithZerosWaitsTheDelayThenStretchesOverTheStretchTime) {
    UICharacterAnimator& figure = Figure();
    figure.AnimateSelection(0, 0);
    // The state and the skeleton change at once; the delay holds back the rectangles alone.
    EXPECT_FALSE(figure.idle);
    EXPECT_EQ(Playing(figure.skeleton), "Stretching");
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(figure.body->sizeDelta().y, 100) << "moved before the delay";
    // 0.8 s in total, just past the end at 0.75 s.
    Seconds(0.6f);
    EXPECT_NEAR(figure.body->sizeDelta().y, 220, 1e-3f);
    EXPECT_NEAR(figure.body->anchoredPosition().y, 20, 1e-3f);
    EXPECT_NEAR(figure.top->anchoredPosition().y, 240, 1e-3f);
    EXPECT_NEAR(figure.body->sizeDelta().x, 40, 1e-3f) << "the width stays";
    EXPECT_EQ(Playing(figure.skeleton), "Idle") << "the stretched figure idles";
}

TEST_F(UICharacterAnimatorTest, RepeatedCallsInTheSameStateChangeNothing) {
    UICharacterAnimator& figure = Figure();
    figure.AnimateSelection(0.5f, 0.1f);
    Seconds(0.4f);
    float midway = figure.body->sizeDelta().y;
    // At 0.4 s the stretch, due to end at 0.6 s, is under way. Had this call restarted it, the end
    // would move to 1.0 s and the check at 0.7 s would find the body too short.
    figure.AnimateSelection(0.5f, 0.1f);
    EXPECT_FLOAT_EQ(figure.body->sizeDelta().y, midway);
    Seconds(0.3f);
    EXPECT_NEAR(figure.body->sizeDelta().y, 220, 1e-3f) << "the stretch ran on to its end";
    figure.AnimateIdle();
    // The repeated idle call must likewise leave the running shrink alone, so that it is over
    // within the 0.6 s that follow.
    figure.AnimateIdle();
    Seconds(0.6f);
    EXPECT_NEAR(figure.body->sizeDelta().y, 100, 1e-3f);
    EXPECT_TRUE(figure.idle);
}

TEST_F(UICharacterAnimatorTest, LeavingMidStretchShrinksFromThereAndDropsTheStretchsEnd) {
    UICharacterAnimator& figure = Figure();
    // The first argument is the stretch time, the second the delay: this one begins almost at once
    // and would end at 0.51 s.
    figure.AnimateSelection(0.5f, 0.01f);
    Seconds(0.25f);
    float midway = figure.body->sizeDelta().y;
    ASSERT_GT(midway, 100);
    ASSERT_LT(midway, 220);
    figure.AnimateIdle();
    EXPECT_EQ(Playing(figure.skeleton), "Stretching") << "it moves while it shrinks";
    // This reaches 0.55 s. Had the old stretch still completed, it would have switched the
    // skeleton to Idle in the middle of the shrinking.
    Seconds(0.3f);  // past where the stretch would have ended: its head tween was stopped
    EXPECT_EQ(Playing(figure.skeleton), "Stretching");
    EXPECT_LT(figure.body->sizeDelta().y, midway);
    // By now 0.6 s have passed since leaving, more than the shrink needs, so its own end has
    // brought Idle back.
    Seconds(0.3f);
    EXPECT_NEAR(figure.top->anchoredPosition().y, 110, 1e-3f);
    EXPECT_EQ(Playing(figure.skeleton), "Idle");
}

TEST_F(UICharacterAnimatorTest, AFigureWithoutAHeadStillCompletesOnTime) {
    UICharacterAnimator& figure = Figure(false);
    figure.AnimateSelection(0.5f, 0.25f);
    // The end is due at 0.25 + 0.5 = 0.75 s, so the checks at 0.7 s and 0.8 s enclose it. With no
    // head to move, the completion must not depend on a head tween.
    Seconds(0.7f);
    EXPECT_EQ(Playing(figure.skeleton), "Stretching");
    Seconds(0.1f);
    EXPECT_EQ(Playing(figure.skeleton), "Idle");
}

TEST_F(UICharacterAnimatorTest, WithoutSkeletonAnimationOnlyTheRectanglesMove) {
    UICharacterAnimator& figure = Figure();
    figure.playStretchingAnimation = false;
    // Removes the Idle that the helper started. The animation name is then empty, and it stays so
    // unless the figure plays something against its flag.
    figure.skeleton->state().ClearTrack(0);
    figure.AnimateSelection(0, 0);
    Seconds(1);
    figure.AnimateIdle();
    Seconds(1);
    EXPECT_EQ(Playing(figure.skeleton), "");
    EXPECT_NEAR(figure.body->sizeDelta().y, 100, 1e-3f);
}

TEST_F(UICharacterAnimatorTest, TheGameTimeScaleDoesNotSlowTheStore) {
    UICharacterAnimator& figure = Figure();
    // A stopped game clock: reaching full height within 0.8 s shows that the figure runs on
    // unscaled time.
    engine.SetTimeScale(0);
    figure.AnimateSelection(0, 0);
    Seconds(0.8f);
    EXPECT_NEAR(figure.body->sizeDelta().y, 220, 1e-3f);
    engine.SetTimeScale(1);
}

TEST_F(UICharacterAnimatorTest, TheKaratekasFighterRidesUpAndDownWithTheBody) {
    auto& figure = Figure<UICharacterKarateka>();
    figure.person = &Rect("Person", figure.transform(), 30, 40);
    figure.personIdleY = 30;
    figure.personStretchY = 90;
    figure.AnimateSelection(0.5f, 0.2f);
    // Still inside the 0.2 s delay, so the fighter has to wait together with the body.
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(figure.person->anchoredPosition().y, 30);
    Seconds(0.7f);
    EXPECT_NEAR(figure.person->anchoredPosition().y, 90, 1e-3f);
    figure.AnimateIdle();
    Seconds(0.6f);
    EXPECT_NEAR(figure.person->anchoredPosition().y, 30, 1e-3f);
}

TEST_F(UICharacterAnimatorTest, TheTreesBranchesGrowBottomUpAndWitherTopDown) {
    auto& figure = Figure<UICharacterTree>();
    figure.branch1 = &Skeleton("Branch1", figure.transform(), "tree_branch.json");
    figure.branch2 = &Skeleton("Branch2", figure.transform(), "tree_branch.json");
    figure.branch3 = &Skeleton("Branch3", figure.transform(), "tree_branch.json");
    figure.AnimateSelection(0, 0);
    EXPECT_TRUE(figure.stretching);
    // At 0.15 s the body's own delay of 0.25 s is not over yet, but the lowest branch already
    // grows.
    Seconds(0.15f);
    EXPECT_EQ(Playing(figure.branch1), "Grow");
    EXPECT_NE(Playing(figure.branch3), "Grow") << "the top branch waits its turn";
    // Leaving before the top branch grew: its pending growth is dropped for the withering.
    figure.AnimateIdle();
    EXPECT_FALSE(figure.stretching);
    // Two frames are enough for the top branch to begin withering, while the lowest one is still
    // untouched.
    Seconds(0.03f);
    EXPECT_EQ(Playing(figure.branch3), "Shrink");
    EXPECT_EQ(Playing(figure.branch1), "Grow");
    Seconds(0.1f);
    EXPECT_EQ(Playing(figure.branch1), "Shrink");
    // Long enough for a growth left over from the selection to start; it would replace Shrink with
    // Grow.
    Seconds(0.5f);
    EXPECT_EQ(Playing(figure.branch3), "Shrink") << "no late growth after the withering";
}

TEST_F(UICharacterAnimatorTest, KindsWithMoreSkeletonsPlayThemAlong) {
    {
        auto& figure = Figure<UICharacterAnimatorLumberjack>();
        figure.skeleton2 = &Skeleton("Arm", figure.transform());
        figure.skeleton3 = &Skeleton("Log", figure.transform());
        figure.AnimateSelection(0, 0);
        EXPECT_EQ(Playing(figure.skeleton2), "Stretching");
        EXPECT_EQ(Playing(figure.skeleton3), "Stretching");
        // The additional skeletons return to Idle when the stretch is done, at 0.75 s, like the
        // main one.
        Seconds(0.8f);
        EXPECT_EQ(Playing(figure.skeleton3), "Idle");
    }
    {
        auto& figure = Figure<UICharacterJetpack>();
        figure.exhaust = &Skeleton("Exhaust", figure.transform(), "tree_branch.json");
        // The exhaust has its own animation names, because its skeleton does not share those of
        // the figure.
        figure.exhaustStretchingAnimation = "Grow";
        figure.exhaustIdleAnimation = "Hidden";
        figure.AnimateSelection(0, 0);
        EXPECT_EQ(Playing(figure.exhaust), "Grow");
        figure.AnimateIdle();
        // The exhaust changes at once on leaving, whereas the main skeleton keeps Stretching until
        // the shrink is over.
        EXPECT_EQ(Playing(figure.exhaust), "Hidden");
    }
    {
        auto& figure = Figure<UICharacterFishingRod>();
        figure.worm = &Skeleton("Worm", figure.transform());
        figure.AnimateSelection(0, 0);
        EXPECT_EQ(Playing(figure.worm), "Stretching");
        // The worm plays without a loop and goes back to Idle afterwards, so the track is
        // inspected while the animation is still running.
        EXPECT_FALSE(figure.worm->state().GetCurrent(0)->loop) << "the worm wriggles once";
        Seconds(1);
        EXPECT_EQ(Playing(figure.worm), "Idle");
        EXPECT_NEAR(figure.body->sizeDelta().y, 220, 1e-3f);
    }
}

TEST_F(UICharacterAnimatorTest, ThePrisonersSecondBodyAndHeadStretchAlong) {
    auto& figure = Figure<UICharacterAnimatorPrisoner>();
    figure.body2 = &Rect("Body2", figure.transform(), 5, 60);
    figure.top2 = &Rect("Top2", figure.transform(), 65, 30);
    // The second pair follows the same rule as the first: 5 + 60 = 65 when idle, 8 + 150 = 158
    // when stretched. It has no timing of its own here, so both pairs must arrive within the same
    // 0.8 s.
    figure.body2IdleY = 5;
    figure.body2StretchY = 8;
    figure.body2IdleHeight = 60;
    figure.body2StretchHeight = 150;
    figure.top2IdleY = 65;
    figure.top2StretchY = 158;
    figure.AnimateSelection(0, 0);
    Seconds(0.8f);
    EXPECT_NEAR(figure.body2->sizeDelta().y, 150, 1e-3f);
    EXPECT_NEAR(figure.top2->anchoredPosition().y, 158, 1e-3f);
    figure.AnimateIdle();
    Seconds(0.6f);
    EXPECT_NEAR(figure.body2->sizeDelta().y, 60, 1e-3f);
    EXPECT_NEAR(figure.top2->anchoredPosition().y, 65, 1e-3f);
}

}  // namespace
}  // namespace Reachling::UI
