/*
 * Drives tweens through a real Engine, frame by frame, and compares values, handle states and
 * callback frames with hand-counted results. Creating a tween only registers it: its start value
 * is read when it starts during a later tick, after any delay, and the following ticks move it
 * along its ease. Kill, Complete and Restart take effect at once, without waiting for a tick.
 * Tweens are found again through handles, which go stale when the tween ends, or through the
 * target pointer they were created with.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Curve.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

// Members are initialised in declaration order: object is created by engine and mover is taken
// from object, so the three must stay in this order.
class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& object = engine.CreateObject("mover");
    Transform& mover = object.transform();
    std::vector<std::string> events;

    // One tick is one frame of 1/60 s at normal time scale, so 30 frames are half a second. A
    // count of zero or less does nothing, which the speed test relies on.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick();
        }
    }
    int64_t frame() const { return engine.time().frameCount; }
    float x() const { return mover.position().x; }
    // Callbacks that log their name and frame.
    std::function<void()> Log(const std::string& name) {
        // The frame number is read when the callback fires, not when Log is called, so an entry
        // such as "start@15" tells when the event happened.
        return [this, name] { events.push_back(name + "@" + std::to_string(frame())); };
    }
};

struct Timing {
    float duration;
    int frames;  // frames at 1/60 s until it ends
};

}  // namespace

TEST_F(TweenTest, LastsItsDurationAcrossFramesAndLandsExactlyOnTheEnd) {
    const Timing cases[] = {{1.0f / 60, 1}, {0.1f, 6},  {0.2f, 12},
                            {0.5f, 30},     {1.0f, 60}, {2.5f, 150}};
    for (const Timing& c : cases) {
        SCOPED_TRACE(c.duration);
        mover.SetPosition({0.1f, 0, 0});
        TweenHandle tween = TweenPositionX(mover, 0.7f, c.duration).SetEase(Ease::Linear);
        // Stopping one frame short shows that the tween does not end early, for example after 5 of
        // the 6 frames that 0.1 s takes. The next frame must end it, so rounding in the summed
        // frame times may not cost an extra frame.
        Run(c.frames - 1);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_LT(x(), 0.7f);
        Run(1);
        EXPECT_FALSE(tween.IsActive());
        // Compared without tolerance: 0.1f to 0.7f is a range where plain interpolation can miss
        // the end by a rounding error.
        EXPECT_EQ(x(), 0.7f);
    }
}

TEST_F(TweenTest, StepsByTheFrameTimeWithTheEase) {
    mover.SetPosition({1, 2, 3});
    TweenPosition(mover, {3, 2, -1}, 1).SetEase(Ease::InQuad);
    // Half of the second gives progress 0.5^2 = 0.25, so x is 1.5 and z is 2. The y value starts
    // and ends on 2 and must not drift.
    Run(30);
    EXPECT_NEAR(x(), 1 + 2 * 0.25f, 1e-4f);
    EXPECT_NEAR(mover.position().z, 3 - 4 * 0.25f, 1e-4f);
    EXPECT_EQ(mover.position().y, 2);
}

TEST_F(TweenTest, EveryEaseLandsExactlyOnTheEndValue) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(ease));
        // The scale is put back for each ease, since the one before left it on the end value and
        // there would be nothing to animate.
        mover.SetLocalScale({0.3f, 0.3f, 1});
        TweenLocalScale(mover, Vector3{1.1f, 0.7f, 1}, 0.1f).SetEase(ease);
        Run(6);
        EXPECT_EQ(mover.localScale(), (Vector3{1.1f, 0.7f, 1}));
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    TweenPositionX(mover, 1, 1);
    Run(30);
    EXPECT_NEAR(x(), 0.75f, 1e-4f);
}

TEST_F(TweenTest, CurveEaseMapsTimeToProgress) {
    // The middle key maps half the time to 0.8, so x is 10 * 0.8 = 8 after 30 frames.
    Curve curve({{0, 0, 0, 0}, {0.5f, 0.8f, 0, 0}, {1, 1, 0, 0}});
    TweenPositionX(mover, 10, 1).SetEase(curve);
    Run(30);
    EXPECT_NEAR(x(), 8, 1e-3f);
    Run(30);
    EXPECT_EQ(x(), 10);
    // An empty curve (an unauthored setting) plays linear rather than standing still.
    mover.SetPosition({});
    TweenPositionX(mover, 10, 1).SetEase(Curve());
    Run(15);
    EXPECT_NEAR(x(), 2.5f, 1e-3f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> expected;  // x at frames 15, 30, 45, ..., of a 0.5 s tween from 0 to 2
    bool activeAfter;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrementalAtLoopBoundaries) {
    // A loop lasts 30 frames, so every second sample falls on a boundary. There, Restart already
    // shows the start of the next loop (0) except after the last loop, which stays on 2. Yoyo
    // shows the turning point, and Incremental adds 2 per loop: 2, 4, 6. A count of -1 loops
    // without end.
    const LoopCase cases[] = {
        {"restart x3", LoopType::Restart, 3, {1, 0, 1, 0, 1, 2}, false},
        {"yoyo x2", LoopType::Yoyo, 2, {1, 2, 1, 0}, false},
        {"yoyo x3", LoopType::Yoyo, 3, {1, 2, 1, 0, 1, 2}, false},
        {"incremental x3", LoopType::Incremental, 3, {1, 2, 3, 4, 5, 6}, false},
        {"yoyo forever", LoopType::Yoyo, -1, {1, 2, 1, 0, 1, 2, 1, 0}, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        mover.SetPosition({});
        int completions = 0;
        TweenHandle tween = TweenPositionX(mover, 2, 0.5f)
                                .SetEase(Ease::Linear)
                                .SetLoops(c.loops, c.type)
                                .OnComplete([&] { ++completions; });
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Run(15);
            EXPECT_NEAR(x(), c.expected[i], 1e-4f) << "after " << (i + 1) * 15 << " frames";
        }
        EXPECT_EQ(tween.IsActive(), c.activeAfter);
        EXPECT_EQ(completions, c.activeAfter ? 0 : 1);
        // Needed for the endless case, which would otherwise go on writing x during later cases
        // and keep a callback that refers to the local completions. For the finished tweens the
        // handle is stale and this does nothing.
        tween.Kill();
    }
}

TEST_F(TweenTest, FiniteLoopsEndExactlyAndCountTheirLoops) {
    mover.SetPosition({0.3f, 0, 0});
    TweenHandle yoyo = TweenPositionX(mover, 0.9f, 0.25f).SetLoops(4, LoopType::Yoyo);
    // 46 frames are 0.767 s, just past three loops of 0.25 s. The 14 after them make a full
    // second, which is the end of the fourth.
    Run(46);
    EXPECT_EQ(yoyo.completedLoops(), 3);
    Run(14);
    EXPECT_FALSE(yoyo.IsActive());
    EXPECT_EQ(x(), 0.3f) << "an even number of yoyo loops ends on the start value";
}

TEST_F(TweenTest, EndlessIncrementalSpinKeepsTurning) {
    // The store spinner: -360 degrees about z relative, beyond 360, looping incrementally.
    TweenHandle spin = TweenLocalRotation(mover, {0, 0, -360}, 0.8f, RotateMode::FastBeyond360)
                           .SetRelative()
                           .SetEase(Ease::Linear)
                           .SetLoops(-1, LoopType::Incremental);
    Run(12);  // 0.2 s: a quarter turn clockwise
    EXPECT_NEAR(mover.localEulerAngles().z, 270, 0.01f);
    // One turn takes 0.8 s, or 48 frames. With the first 12 frames this makes 504, or 10.5 turns,
    // so the angle is half a turn from the start. The tolerance is wider here because rounding
    // grows with the accumulated angle.
    Run(48 * 10 + 12);  // ten turns more and another quarter
    EXPECT_NEAR(mover.localEulerAngles().z, 180, 0.05f);
    EXPECT_TRUE(spin.IsActive());
    EXPECT_GE(spin.completedLoops(), 6);
}

TEST_F(TweenTest, FastRotationTakesTheShortWayRound) {
    mover.SetEulerAngles({0, 0, 350});
    TweenRotation(mover, {0, 0, 10}, 1).SetEase(Ease::Linear);
    // From 350 to 10 the short way is +20 degrees, so the middle is 360. Rounding may put the
    // reading just above 0 or just below 360, hence the check on both sides.
    Run(30);
    float z = mover.eulerAngles().z;
    EXPECT_TRUE(z < 0.01f || z > 359.99f) << z;
    Run(30);
    EXPECT_NEAR(mover.eulerAngles().z, 10, 1e-3f);

    mover.SetEulerAngles({0, 0, 0});
    // FastBeyond360 takes the angle as given instead of reducing it: 540 degrees has its middle at
    // 270, while the short way would be a half turn with its middle a quarter turn from the start.
    TweenRotation(mover, {0, 0, 540}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Run(30);
    EXPECT_NEAR(mover.eulerAngles().z, 270, 1e-2f) << "halfway through one and a half turns";
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    mover.SetLocalPosition({1, 4, 0});
    // The end is 4 - 1.5 = 2.5, and x keeps its value because only y is tweened.
    TweenLocalPositionY(mover, -1.5f, 0.5f).SetRelative();
    Run(30);
    EXPECT_EQ(mover.localPosition(), (Vector3{1, 2.5f, 0}));
}

struct SpeedCase {
    const char* name;
    float start;
    float end;
    float speed;
    int frames;
};

TEST_F(TweenTest, SpeedBasedLastsDistanceOverSpeed) {
    // Frames are distance / speed * 60: 10 / 5 is 2 s or 120 frames, 3 / 6 is 30 frames, and 0.25
    // / 15 is a single frame. The backward case shows that the distance is taken without its sign.
    const SpeedCase cases[] = {
        {"forward", 0, 10, 5, 120},
        {"backward", 4, 1, 6, 30},
        {"short", 0, 0.25f, 15, 1},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        mover.SetPosition({c.start, 0, 0});
        TweenHandle tween =
            TweenPositionX(mover, c.end, c.speed).SetSpeedBased().SetEase(Ease::Linear);
        EXPECT_EQ(tween.duration(), 0) << "unknown until it starts";
        Run(1);
        // The single-frame case has already ended after the first tick, so its handle no longer
        // has a duration to compare.
        if (c.frames > 1) {
            EXPECT_NEAR(tween.duration(), std::fabs(c.end - c.start) / c.speed, 1e-6f);
        }
        // For the single-frame case this is Run(-1), which runs no frame.
        Run(c.frames - 2);
        EXPECT_EQ(tween.IsActive(), c.frames > 1);
        Run(1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(x(), c.end);
    }
}

TEST_F(TweenTest, SpeedBasedRelativeRiseMeasuresFromWhereItStarts) {
    // The head's rise: +maxLength relative, at extendSpeed.
    mover.SetPosition({0, 1, 0});
    // As an offset, 4 units at speed 2 take 2 s, or 120 frames. If 4 were measured as an absolute
    // end, the distance from 1 would be 3 and the tween would be over after 90.
    TweenHandle rise = TweenPositionY(mover, 4, 2).SetRelative().SetSpeedBased();
    Run(119);
    EXPECT_TRUE(rise.IsActive());
    Run(1);
    EXPECT_FALSE(rise.IsActive());
    EXPECT_EQ(mover.position().y, 5);
}

TEST_F(TweenTest, PathStartsWhereTheTargetIsAndPassesEveryWaypoint) {
    mover.SetPosition({-1, 0.5f, 0.25f});
    const std::vector<Vector3> waypoints = {
        {0, 1.5f, 0}, {1, 1, 0.5f}, {1.5f, 0, 0}, {3, 0, -0.5f}};
    std::vector<Vector3> visited;
    // The update callback runs after the position is written, once per frame, so 4 s give 240
    // samples. The first one is already a step away from the start, which is why it is compared
    // with a tolerance.
    TweenPath(mover, waypoints, 4, 10).SetEase(Ease::Linear).OnUpdate([&] {
        visited.push_back(mover.position());
    });
    Run(240);
    ASSERT_EQ(visited.size(), 240u);
    EXPECT_LT(Vector3::Distance(visited.front(), {-1, 0.5f, 0.25f}), 0.05f);
    for (const Vector3& w : waypoints) {
        float nearest = 1e9f;
        for (const Vector3& p : visited) {
            nearest = std::min(nearest, Vector3::Distance(p, w));
        }
        // The path is about 5.5 units long, or roughly 0.023 per frame. A waypoint can fall
        // between two samples, but the nearest one is then only about half a step away.
        EXPECT_LT(nearest, 0.02f) << w.x << ", " << w.y << ", " << w.z;
    }
    EXPECT_EQ(mover.position(), waypoints.back());
}

TEST_F(TweenTest, SpeedBasedPathKeepsItsSpeedAlongTheBends) {
    // Two straight legs of 3 and 4 at 7 units per second: one second, evenly paced.
    std::vector<Vector3> visited;
    TweenPath(mover, {{3, 0, 0}, {3, 4, 0}}, 7, 10)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnUpdate([&] { visited.push_back(mover.position()); });
    // Runs longer than the tween needs. Updates stop when it ends, so the number of samples is its
    // length in frames.
    Run(70);
    // The spline bulges out a little at the corner, so it is somewhat longer than 7.
    ASSERT_GE(visited.size(), 60u);
    ASSERT_LE(visited.size(), 64u);
    EXPECT_EQ(visited.back(), (Vector3{3, 4, 0}));
    // The 6 percent tolerance used below allows for the bend, where the straight distance between
    // two samples is a little shorter than the way along the curve.
    const float perFrame = 7.0f / 60;
    // Every whole frame covers the same distance; the last one is what is left.
    for (size_t i = 1; i + 1 < visited.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(visited[i - 1], visited[i]), perFrame, 0.06f * perFrame) << i;
    }
}

TEST_F(TweenTest, RelativePathWaypointsAreOffsetsFromTheStart) {
    mover.SetPosition({10, 10, 0});
    // Both offsets count from the start, not from the waypoint before: {1, 1, 0} ends on {11, 11,
    // 0}, where chaining them would give {12, 11, 0}.
    TweenPath(mover, {{1, 0, 0}, {1, 1, 0}}, 0.5f).SetRelative();
    Run(30);
    EXPECT_EQ(mover.position(), (Vector3{11, 11, 0}));
}

TEST_F(TweenTest, JumpHopsAndLandsOnTheEnd) {
    mover.SetPosition({0, 1, 0});
    float highest = 0;
    float lowestMidway = 1e9f;
    // Two hops of height 1.5 in one second peak near frames 15 and 45 at 1 + 1.5 = 2.5 and touch
    // the ground at frame 30, where the callback takes its sample.
    TweenJump(mover, {2, 1, 0}, 1.5f, 2, 1).SetEase(Ease::Linear).OnUpdate([&] {
        highest = std::max(highest, mover.position().y);
        if (frame() == 30) {
            lowestMidway = mover.position().y;
        }
    });
    Run(60);
    EXPECT_NEAR(highest, 2.5f, 0.01f);
    EXPECT_NEAR(lowestMidway, 1, 1e-4f) << "lands between the two hops";
    EXPECT_EQ(mover.position(), (Vector3{2, 1, 0}));
}

TEST_F(TweenTest, PunchSwingsOutAndSettlesBackOnTheStart) {
    mover.SetLocalScale({1, 1, 1});
    float largest = 0;
    float smallest = 1e9f;
    // The last argument is the elasticity, 1 here and 0 in the second punch. The extremes are
    // collected in the update callback because the value at the end is back on the start and would
    // show nothing of the swing.
    TweenPunchScale(mover, {0.2f, 0.2f, 0}, 0.2f, 10, 1).OnUpdate([&] {
        largest = std::max(largest, mover.localScale().x);
        smallest = std::min(smallest, mover.localScale().x);
    });
    Run(12);
    EXPECT_GT(largest, 1.05f);
    EXPECT_LE(largest, 1.2f);
    EXPECT_LT(smallest, 1.0f) << "full elasticity swings back past the start";
    EXPECT_EQ(mover.localScale(), (Vector3{1, 1, 1}));

    // Only the minimum is reset. The second punch starts from a scale of 1 because the first one
    // settled exactly there.
    smallest = 1e9f;
    TweenPunchScale(mover, {0.2f, 0.2f, 0}, 0.2f, 10, 0).OnUpdate([&] {
        smallest = std::min(smallest, mover.localScale().x);
    });
    Run(12);
    EXPECT_GE(smallest, 1.0f) << "no elasticity never goes below the start";
}

TEST_F(TweenTest, PlainValuesWithoutTargetAndColours) {
    float value = 2;
    Color colour{1, 0, 0, 1};
    // With no target, the value is reached just through the getter and setter. They refer to
    // locals of the test, so the tweens must not be ticked after it returns; the 30 frames below
    // finish both.
    TweenHandle number = Tweens().To(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 4.0f, 0.5f);
    Tweens()
        .To(
            nullptr, [&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0, 1, 0}, 0.5f)
        .SetEase(Ease::Linear);
    Run(15);
    // Every channel is blended, alpha included: red and alpha both go from 1 to 0 and are at 0.5
    // halfway.
    EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    Run(15);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(colour, (Color{0, 0, 1, 0}));
    EXPECT_FALSE(number.IsActive());
}

TEST_F(TweenTest, DelayReadsTheStartAndFiresOnStartWhenItEnds) {
    mover.SetPosition({0, 0, 0});
    TweenHandle tween = TweenPositionX(mover, 1, 0.5f)
                            .SetDelay(0.25f)
                            .SetEase(Ease::Linear)
                            .OnStart(Log("start"))
                            .OnComplete(Log("complete"));
    Run(5);
    mover.SetPosition({0.5f, 0, 0});  // moved while the tween waits
    // This makes 14 frames, one short of the 15 that a delay of 0.25 s takes, so nothing has
    // started and the position set by hand stays.
    Run(9);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(x(), 0.5f);
    Run(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start@15"}));
    EXPECT_TRUE(tween.IsPlaying());
    // Another 0.25 s is half the tween: from 0.5 towards 1 gives 0.75. Had the start been read at
    // creation, x would be 0.5 here.
    Run(15);
    EXPECT_NEAR(x(), 0.75f, 1e-4f) << "from where it was when the delay ended";
    Run(15);
    EXPECT_EQ(events, (std::vector<std::string>{"start@15", "complete@45"}));
}

TEST_F(TweenTest, UnscaledTweensAndCallsRunWhileTimeIsStopped) {
    // At scale 0 the scaled clock does not advance, while ticks still bring 1/60 s of unscaled
    // time.
    engine.SetTimeScale(0);
    float scaled = 0;
    float unscaled = 0;
    Tweens().To(
        nullptr, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    Tweens()
        .To(
            nullptr, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f)
        .SetUnscaledTime();
    Tweens().DelayedCall(0.1f, Log("scaled call"));
    // The last argument puts the call on unscaled time: 0.1 s is 6 frames, so it fires at frame 6
    // even though time is stopped.
    Tweens().DelayedCall(0.1f, Log("real-time call"), true);
    Run(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"real-time call@6"}));
    // At scale 2 a frame counts for 1/30 s. The scaled call needs 3 more frames and fires at frame
    // 33, and the scaled tween needs 15.
    engine.SetTimeScale(2);
    Run(15);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"real-time call@6", "scaled call@33"}));
}

TEST_F(TweenTest, CallbackOrderOnCompletion) {
    int updates = 0;
    TweenPositionX(mover, 1, 0.1f)
        .OnStart(Log("start"))
        .OnUpdate([&] { ++updates; })
        .OnComplete(Log("complete"))
        .OnKill(Log("kill"));
    // The start, the first update and the first step share frame 1, and the last frame still sends
    // an update, which makes six. A tween that completes also reports a kill, after the
    // completion.
    Run(6);
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "complete@6", "kill@6"}));
}

TEST_F(TweenTest, KillLeavesTheValueKillCompleteJumpsToTheEnd) {
    TweenHandle stopped =
        TweenPositionX(mover, 1, 1).OnComplete(Log("a complete")).OnKill(Log("a kill"));
    Run(10);
    float where = x();
    // A plain Kill sends the kill callback but no completion, and x stays where the last frame put
    // it.
    stopped.Kill();
    Run(10);
    EXPECT_EQ(x(), where);
    EXPECT_FALSE(stopped.IsActive());

    TweenHandle completed =
        TweenPositionX(mover, 3, 1).OnComplete(Log("b complete")).OnKill(Log("b kill"));
    Run(10);
    // Kill(true) jumps to the end value and then sends completion before kill, both at once, so
    // they carry frame 30 and not 31.
    completed.Kill(true);
    EXPECT_EQ(x(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"a kill@10", "b complete@30", "b kill@30"}));
    stopped.Kill(true);  // stale: nothing happens
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TweenTest, CompletingATweenStillInItsDelayStartsItFirst) {
    mover.SetPosition({2, 0, 0});
    TweenHandle tween = TweenPositionX(mover, 1, 1).SetRelative().SetDelay(5).OnStart(Log("start"));
    tween.OnComplete(Log("complete"));
    Run(3);
    // The delay of 5 s is far from over. Completing has to start the tween first, because the
    // relative end 2 + 1 = 3 is unknown until the start value has been read.
    tween.Complete();
    EXPECT_EQ(x(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"start@3", "complete@3"}));
}

TEST_F(TweenTest, EndlessTweenCompletesAtTheEndOfItsLoop) {
    mover.SetPosition({0, 0, 0});
    TweenHandle pulse = TweenPositionX(mover, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // A loop takes 30 frames, so frame 40 is in the second, backward loop. That loop ends on 0,
    // and this is the value Complete jumps to, as an endless tween has no last loop.
    Run(40);  // on its way back
    pulse.Complete();
    EXPECT_EQ(x(), 0);
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    GameObject& doomed = engine.CreateObject("doomed");
    Transform& t = doomed.transform();
    TweenHandle tween = TweenPositionX(t, 5, 1)
                            .OnUpdate(Log("update"))
                            .OnComplete(Log("complete"))
                            .OnKill(Log("kill"));
    Run(2);
    // Destroy takes effect later: the target lives through the next frame, which adds the third
    // update, and is gone in the one after it. No complete or kill may be logged then.
    engine.Destroy(&doomed);
    Run(1);  // still there during this frame
    EXPECT_EQ(events.size(), 3u);
    Run(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(events.size(), 3u) << "no callback once the target is gone";
    EXPECT_EQ(Tweens().activeCount(), 0u);
    tween.Kill(true);  // a stale handle is harmless
}

TEST_F(TweenTest, DestroyedLinkEndsTweensAndCallsThatUseIt) {
    GameObject& owner = engine.CreateObject("owner");
    // The target outlives this test; it is the linked object whose end stops the tween. The
    // delayed call has no target at all, so the link is its sole tie to an object.
    TweenHandle tween = TweenPositionX(mover, 5, 1).SetLink(&owner).OnComplete(Log("complete"));
    TweenHandle call = Tweens().DelayedCall(0.5f, Log("call")).SetLink(&owner);
    Run(5);
    engine.DestroyImmediate(&owner);
    // Long enough for the call, due at frame 30, to have fired if the link were ignored.
    Run(60);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_TRUE(events.empty());
    EXPECT_LT(x(), 5);
}

TEST_F(TweenTest, KillFromInsideItsOwnCallbacksIsSafe) {
    // Declared before the tween is created so that the callback can refer to it; the handle is
    // assigned by the time the first tick runs the callback.
    TweenHandle self;
    int updates = 0;
    self = TweenPositionX(mover, 1, 1)
               .OnUpdate([&] {
                   if (++updates == 3) {
                       self.Kill();
                   }
               })
               .OnKill(Log("kill"));
    Run(10);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"kill@3"}));

    // Completing from OnUpdate, and killing by target from OnComplete, which ends nothing more.
    events.clear();
    // The tween counts as finished before its completion callback runs. KillTweensOf therefore
    // does not end it a second time, and one "complete" is all that is logged.
    self = TweenPositionX(mover, 2, 1).OnUpdate([&] { self.Complete(); }).OnComplete([&] {
        events.push_back("complete");
        Tweens().KillTweensOf(&mover);
    });
    Run(1);
    EXPECT_EQ(x(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));

    // Destroying the target from OnStart stops the tween before it writes a value.
    GameObject& doomed = engine.CreateObject("doomed");
    Transform& t = doomed.transform();
    TweenPositionX(t, 1, 1)
        .OnStart([&] { engine.DestroyImmediate(&doomed); })
        .OnUpdate(Log("update"));
    // The events still hold the earlier "complete"; an "update" entry would mean that the tween
    // went on after its target was destroyed in OnStart.
    Run(2);
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenTest, CompletionCallbackChainsTheNextTweenWhichStartsNextFrame) {
    // The first tween ends in frame 30. The one created in its callback is not stepped in that
    // same tick but starts in frame 31, and its 30 frames end at 60.
    TweenPositionX(mover, 1, 0.5f).OnComplete([&] {
        EXPECT_FALSE(Tweens().IsTweening(&mover)) << "the finished tween no longer counts";
        TweenPositionY(mover, 1, 0.5f)
            .OnStart(Log("second start"))
            .OnComplete(Log("second complete"));
        EXPECT_TRUE(Tweens().IsTweening(&mover));
    });
    Run(61);
    EXPECT_EQ(events, (std::vector<std::string>{"second start@31", "second complete@60"}));
    EXPECT_EQ(mover.position(), (Vector3{1, 1, 0}));
}

TEST_F(TweenTest, KillCompleteAndIsTweeningByTarget) {
    GameObject& other = engine.CreateObject("other");
    TweenPositionX(mover, 1, 1);
    // A single number scales all three axes, so the end is {2, 2, 2}.
    TweenLocalScale(mover, 2.0f, 1).OnComplete(Log("scale complete"));
    TweenPositionX(other.transform(), 1, 1);
    Run(5);
    EXPECT_TRUE(Tweens().IsTweening(&mover));
    EXPECT_FALSE(Tweens().IsTweening(&object)) << "the game object is not the transform";
    // Returns how many tweens it completed: the position and the scale tween on mover. The tween
    // on the other transform is untouched and still counts below.
    EXPECT_EQ(Tweens().CompleteTweensOf(&mover), 2);
    EXPECT_EQ(x(), 1);
    EXPECT_EQ(mover.localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(events, (std::vector<std::string>{"scale complete@5"}));
    EXPECT_FALSE(Tweens().IsTweening(&mover));
    EXPECT_TRUE(Tweens().IsTweening(&other.transform()));
    EXPECT_EQ(Tweens().KillTweensOf(&other.transform()), 1);
    EXPECT_EQ(Tweens().KillTweensOf(&other.transform()), 0);
    EXPECT_FALSE(Tweens().IsTweening(&other.transform()));
    EXPECT_EQ(Tweens().KillTweensOf(nullptr), 0);
}

TEST_F(TweenTest, RestartReplaysFromTheStartWithItsDelay) {
    mover.SetPosition({0, 0, 0});
    TweenHandle tween = TweenPositionX(mover, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    // 15 frames of delay and 15 of the 30 frames of motion leave x halfway.
    Run(30);
    EXPECT_NEAR(x(), 0.5f, 1e-4f);
    // Restart keeps the same tween and handle, writes the start value back and begins the delay
    // anew. It ends 45 frames later, the 14 and 31 run below.
    EXPECT_EQ(Tweens().RestartTweensOf(&mover), 1);
    EXPECT_EQ(x(), 0) << "back on the start value at once";
    Run(14);
    EXPECT_EQ(x(), 0) << "waits out the delay again";
    Run(31);
    EXPECT_EQ(x(), 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DelayedCallsFireOnceAndCanBeKilled) {
    TweenHandle first = Tweens().DelayedCall(0.1f, Log("first"));
    TweenHandle killed = Tweens().DelayedCall(0.2f, Log("killed"));
    // A delay of 0 still waits for the next tick: it is logged in frame 1 and not during this
    // call.
    Tweens().DelayedCall(0, Log("at once"));
    Run(3);
    EXPECT_TRUE(first.IsActive());
    // Killed at frame 3, before it is due at frame 12, so it must not appear in the log.
    killed.Kill();
    Run(60);
    EXPECT_EQ(events, (std::vector<std::string>{"at once@1", "first@6"}));
    EXPECT_FALSE(first.IsActive());
}

TEST_F(TweenTest, StaleHandleNeverReachesTheTweenThatReusedItsRecord) {
    TweenHandle old = TweenPositionX(mover, 1, 0.1f);
    Run(7);  // done, and its record recycled
    TweenHandle fresh = TweenPositionY(mover, 1, 1);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    // Any of these settings would show if it reached the new tween: endless loops would keep it
    // active, a delay of 3 s would hold y back during the 60 frames, and the callback would log
    // "wrong".
    old.SetLoops(-1).SetDelay(3).OnComplete(Log("wrong"));
    Run(60);
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_EQ(mover.position().y, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, ZeroDurationEndsOnTheFirstFrame) {
    // With no time to divide by, the tween goes straight to its end value, but in the first tick
    // and not when it is created, so a callback attached here is still called.
    TweenHandle tween = TweenPositionX(mover, 4, 0).OnComplete(Log("complete"));
    Run(1);
    EXPECT_EQ(x(), 4);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"complete@1"}));
}
