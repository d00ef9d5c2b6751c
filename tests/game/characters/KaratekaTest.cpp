/*
 * Plays a karateka in the test level and checks where its figure stands or walks along the body
 * after a release. The segment and step tests build the level, attach body points by hand, place
 * the figure and call OnDrop, which turns those positions into a start, an end, a segment index
 * and a fraction t between the two. Step callbacks then move the figure by a tween to the
 * neighbouring point, and the tests let frames run until it stops. Start has to come first,
 * because the other helpers work on the karateka it stores.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/character/CharacterParts.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/character/SnakeSegmentPool.h"
#include "game/characters/Karateka.h"

namespace Reachling::testing {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The game fixture with a karateka as the character: the figure is a plain child object and
// the moving body a second one, as the template builds them.
class KaratekaTest : public GameFixture {
protected:
    KaratekaTest() {
        // The template captures the fixture, so each character it builds reads the same
        // snakeSettings. The name it is added under has to match defaultSnake.name below, or the
        // level would not play this character.
        engine.Module<engine::TemplateLibrary>().Add(
            {"TestKarateka", [this](engine::Engine& e, Transform* parent) -> GameObject& {
                 GameObject& root = e.CreateObject("TestKarateka", parent);
                 auto& k = root.AddComponent<Karateka>();
                 k.settings = &snakeSettings;
                 root.AddComponent<SnakeMotor>();
                 auto& renderer = root.AddComponent<SnakeRenderer>();
                 renderer.settings = &snakeSettings;
                 renderer.width = 0.05f;
                 root.AddComponent<SnakeController>();
                 root.AddComponent<SnakeEvents>();
                 root.AddComponent<SnakeSegmentPool>();
                 renderer.tail = &e.CreateObject("tail", &root.transform()).transform();
                 // The segment cases below count on these heights: with the character at 0 the
                 // tail stands at -0.25 and the head at 0.55, lower than the hand-made points.
                 renderer.tail->SetLocalPosition({0, -0.25f, 0});
                 renderer.body = &e.CreateObject("body", &root.transform()).transform();
                 GameObject& head = e.CreateObject("head", &root.transform());
                 head.transform().SetLocalPosition({0, 0.55f, 0});
                 head.SetLayer(kSnakeLayer);
                 renderer.head = &head.transform();
                 renderer.eyes = &e.CreateObject("eyes", &root.transform()).transform();
                 renderer.movingBody = &e.CreateObject("stand", &root.transform()).transform();
                 k.animatedBody = &e.CreateObject("figure", &root.transform()).transform();
                 return root;
             }});
        snakes->defaultSnake.name = "TestKarateka";
    }

    // A test may call this repeatedly. Each call builds the level anew and replaces karateka, so
    // pointers taken from an earlier character must not be used afterwards.
    Karateka& Start() {
        levelShape = {{0, 0}, {{{{3, 0}, {3, -1}}, {7, -1}}}};
        BuildLevel("TestLevel", 1);
        karateka = dynamic_cast<Karateka*>(levels->mainSnake.Get());
        return *karateka;
    }

    // Body points standing at these heights above the character, as the rise attaches them.
    void AttachPointsAt(const std::vector<float>& heights) {
        // The points go straight into the motor's list without a rise, in the order given. That
        // order is what Segment(i) and the expected indices refer to, so list the heights from the
        // lowest up.
        for (float y : heights) {
            Transform& point = engine.CreateObject("point").transform();
            point.SetPosition({0, y, 0});
            karateka->snakeMotor->generatedSegments.emplace_back(&point);
        }
    }

    // Sets the world position, so y can be compared directly with the heights of the points.
    void PutFigureAt(float y) { karateka->animatedBody->SetPosition({0, y, 0}); }

    Transform* Segment(int i) const {
        return karateka->snakeMotor->generatedSegments[static_cast<size_t>(i)].Get();
    }

    // Runs until the figure's walk is over and gives where it stopped.
    Vector3 WalkEnd() {
        // Call this after a step has started a tween. With none running there is no walk to wait
        // for, and the result is just the figure's present place.
        RunUntil([this] { return !engine::Tweens().IsTweening(karateka->animatedBody.Get()); });
        return karateka->animatedBody->position();
    }

    Karateka* karateka = nullptr;
};

// One row of the release table. The expected index is that of the segment's end in the points, or
// the number of points when the end is the head: with points {1, 2} and the figure at 3 it is 2.
struct SegmentCase {
    const char* name;
    std::vector<float> points;
    float figureY;
    int expectedStart;  // index in the points; -1 the tail
    int expectedEnd;    // index in the points; -1 the head
    int expectedIndex;
    float expectedT;  // negative: not checked
    // Where the head stands, when not where the template put it.
    float headY = std::nanf("");
};

TEST_F(KaratekaTest, ReleaseFindsTheSegmentTheFigureStandsOn) {
    // The fraction is the figure's height within the segment. From the tail at -0.25 to a point at
    // 2 the length is 2.25, so a figure at 1 gives 1.25 / 2.25, the same as 1 - 1 / 2.25. Between
    // 2 and 4 a figure at 3 gives 0.5. With points at 2, 2 and 5 the segment has to be the one
    // from the second 2 to 5, not the pair of no length.
    const SegmentCase cases[] = {
        {"no point attached", {}, 3, -1, -1, 0, 0.5f},
        {"below the first point", {2, 4}, 1, -1, 0, 0, 1 - 1 / 2.25f},  // the tail is at -0.25
        {"between two points", {2, 4, 6}, 3, 0, 1, 1, 0.5f},
        {"above every point rides the last to the head", {1, 2}, 3, 1, -1, 2, -1},
        {"two points in one place", {2, 2, 5}, 3, 1, 2, 2, -1},
        {"the head on the last point gives the middle", {1, 2}, 2.5f, 1, -1, 2, 0.5f, 2},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        AttachPointsAt(c.points);
        PutFigureAt(c.figureY);
        // The default headY is NaN, which is not finite, so the head stays where the template put
        // it unless a row gives a height.
        if (std::isfinite(c.headY)) {
            karateka->snakeRenderer->head->SetPosition({0, c.headY, 0});
        }
        // The release picks the segment from where things stand at this moment, so points, figure
        // and head must all be in place before it.
        karateka->OnDrop();
        SnakeRenderer& renderer = *karateka->snakeRenderer;
        Transform* start = c.expectedStart < 0 ? renderer.tail.Get() : Segment(c.expectedStart);
        Transform* end = c.expectedEnd < 0 ? renderer.head.Get() : Segment(c.expectedEnd);
        EXPECT_EQ(karateka->start.Get(), start);
        EXPECT_EQ(karateka->end.Get(), end);
        EXPECT_EQ(karateka->segmentIndex, c.expectedIndex);
        if (c.expectedT >= 0) {
            EXPECT_NEAR(karateka->t, c.expectedT, 1e-4f);
        }
        // Checked for every row, also those without an expected fraction: dividing by a segment of
        // no length would give NaN or infinity here.
        EXPECT_TRUE(std::isfinite(karateka->t));
    }
}

TEST_F(KaratekaTest, AFigureBeyondTheLastPointWalksForwardToTheHead) {
    Start();
    AttachPointsAt({1, 2});
    PutFigureAt(3);
    karateka->OnDrop();
    karateka->OnMoveForwardStepComplete();
    // Read before any frame runs, as the goal of the walk; the release also sets pieces sliding.
    Vector3 head = karateka->snakeRenderer->head->position();
    Vector3 stop = WalkEnd();
    EXPECT_NEAR(stop.x, head.x, 1e-3f);
    EXPECT_NEAR(stop.y, head.y, 1e-3f);
    // From 3 down to the head at 0.55 the way points straight down, which is -90 degrees or 270.
    EXPECT_NEAR(karateka->animatedBody->eulerAngles().z, 270, 0.5f);
}

TEST_F(KaratekaTest, ForwardStepsVisitEachLaterPointThenTheHead) {
    Start();
    AttachPointsAt({2, 4, 6});
    PutFigureAt(3);
    karateka->OnDrop();
    // The figure at 3 is released between the points at 2 and 4, so the first step forward leads
    // to the end of that segment, index 1, and not to the point behind it.
    std::vector<Transform*> expected = {Segment(1), Segment(2),
                                        karateka->snakeRenderer->head.Get()};
    for (Transform* point : expected) {
        Vector3 goal = point->position();
        karateka->OnMoveForwardStepComplete();
        // Each callback starts one walk. It has to finish before the next callback, or the stop
        // would not belong to this point.
        Vector3 stop = WalkEnd();
        EXPECT_NEAR(stop.y, goal.y, 1e-3f);
    }
    EXPECT_FALSE(karateka->perFrameMovement);
}

TEST_F(KaratekaTest, BackwardStepsFromBeyondTheLastPointVisitItFirst) {
    Start();
    AttachPointsAt({1, 2});
    PutFigureAt(3);
    karateka->OnDrop();
    // The release puts the figure on the segment from the last point to the head, so the first
    // step back leads to that segment's start, index 1.
    std::vector<Transform*> expected = {Segment(1), Segment(0),
                                        karateka->snakeRenderer->tail.Get()};
    for (Transform* point : expected) {
        Vector3 goal = point->position();
        karateka->OnMoveBackwardStepComplete();
        Vector3 stop = WalkEnd();
        EXPECT_NEAR(stop.y, goal.y, 1e-3f);
    }
    // The index was 2 after the release; three steps back end at 0, not below it.
    EXPECT_EQ(karateka->segmentIndex, 0);
}

TEST_F(KaratekaTest, AResetRightAfterTheReleaseEndsTheSlidesBeforePuttingPiecesBack) {
    Start();
    SnakeRenderer& renderer = *karateka->snakeRenderer;
    Vector3 tailStart = renderer.tail->localPosition();
    karateka->OnDrop();
    Run(2);  // the slides are under way
    renderer.Init();
    // These frames give a slide that outlived the reset time to drag the pieces away again, which
    // the checks below would show.
    Run(20);
    EXPECT_NEAR(renderer.tail->localPosition().x, tailStart.x, 1e-4f);
    EXPECT_NEAR(renderer.body->localPosition().x, 0, 1e-4f);
    EXPECT_NEAR(renderer.movingBody->eulerAngles().z, 0, 1e-3f);
    EXPECT_FALSE(karateka->perFrameMovement);
    EXPECT_FLOAT_EQ(karateka->t, 0.5f);
}

TEST_F(KaratekaTest, FigureRidesHalfwayUpWhileRisingAndOnItsSegmentAfterRelease) {
    Start();
    SnakeRenderer& renderer = *karateka->snakeRenderer;
    // The figure is placed early in a frame, from where the points were at the end of the last.
    Hold();
    Run(30);
    // Taken one frame before the figure is compared with it, for the reason above. Measuring both
    // after the same frame would be off by one frame of rise.
    Vector3 middle = (renderer.tail->position() + renderer.head->position()) * 0.5f;
    Run(1);
    EXPECT_NEAR(karateka->animatedBody->position().y, middle.y, 1e-3f);
    EXPECT_TRUE(karateka->perFrameMovement);
    Release();
    Run(3);
    // The segment is chosen by the release, and both ends are dereferenced next, so the test stops
    // here if either is unset.
    ASSERT_TRUE(karateka->start && karateka->end);
    Vector3 a = karateka->start->position();
    Vector3 b = karateka->end->position();
    // The same one-frame offset: the goal is computed from the ends as they stand now and compared
    // after one more frame.
    Vector3 expected = a + (b - a) * karateka->t;
    Run(1);
    EXPECT_NEAR(karateka->animatedBody->position().x, expected.x, 1e-3f);
    EXPECT_NEAR(karateka->animatedBody->position().y, expected.y, 1e-3f);
}

}  // namespace
}  // namespace Reachling::testing
