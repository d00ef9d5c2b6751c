/*
 * Drives coroutine routines and timed calls on a component through Engine::Tick, so that waits
 * resolve by counted frames and not by wall time. Waiter's routines note the frame number as they
 * pass their steps, and the tests compare those marks with the frames expected. The numbers rest
 * on the default engine advancing a fixed 1/60 second per tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Waiter : public Component {
public:
    std::vector<int64_t> marks;  // frame numbers at which the routine passed each step
    bool flag = false;

    Routine Seconds(float seconds) {
        // Marked before the first wait, so the mark shows that StartRoutine runs the body at once
        // without needing a tick.
        marks.push_back(engine().time().frameCount);
        co_await WaitForSeconds(seconds);
        marks.push_back(engine().time().frameCount);
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        marks.push_back(engine().time().frameCount);
    }
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame();
            marks.push_back(engine().time().frameCount);
        }
    }
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        marks.push_back(engine().time().frameCount);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    Waiter& waiter = engine.CreateObject("waiter").AddComponent<Waiter>();

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick();
        }
    }
};

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenResumesAfterScaledSeconds) {
    waiter.StartRoutine(waiter.Seconds(0.5f));
    EXPECT_EQ(waiter.marks, (std::vector<int64_t>{0}));
    // Half a second is 30 steps of 1/60, so after 29 ticks only the starting mark is there.
    Run(29);
    EXPECT_EQ(waiter.marks.size(), 1u);
    Run(1);
    EXPECT_EQ(waiter.marks, (std::vector<int64_t>{0, 30}));
}

TEST_F(RoutineTest, ScaledWaitStallsAtTimeScaleZeroRealtimeWaitDoesNot) {
    engine.SetTimeScale(0);
    waiter.StartRoutine(waiter.Seconds(0.1f));
    waiter.StartRoutine(waiter.Realtime(0.1f));
    Run(12);
    // The 0 is the mark Seconds makes before it waits, and the 6 comes from Realtime, as 0.1 s is
    // six unscaled steps. Scaled time stands still, so Seconds gets no further.
    EXPECT_EQ(waiter.marks, (std::vector<int64_t>{0, 6}));
}

TEST_F(RoutineTest, NextFrameAndCondition) {
    waiter.StartRoutine(waiter.Frames(3));
    Run(3);
    EXPECT_EQ(waiter.marks, (std::vector<int64_t>{1, 2, 3}));
    waiter.marks.clear();
    waiter.StartRoutine(waiter.Until());
    Run(2);
    EXPECT_TRUE(waiter.marks.empty());
    waiter.flag = true;
    Run(1);
    // Three ticks for Frames, two with the flag down and one with it up make this frame 6.
    EXPECT_EQ(waiter.marks, (std::vector<int64_t>{6}));
}

TEST_F(RoutineTest, StopOneStopAllAndEndWithComponent) {
    RoutineHandle first = waiter.StartRoutine(waiter.Frames(5));
    waiter.StartRoutine(waiter.Until());
    waiter.StopRoutine(first);
    waiter.flag = true;
    Run(3);
    // The one mark is from Until on the first tick. Had the stopped routine gone on, it would have
    // added 1, 2 and 3.
    EXPECT_EQ(waiter.marks, (std::vector<int64_t>{1}));

    waiter.marks.clear();
    waiter.StartRoutine(waiter.Frames(5));
    waiter.StopAllRoutines();
    Run(2);
    EXPECT_TRUE(waiter.marks.empty());

    waiter.StartRoutine(waiter.Frames(5));
    engine.DestroyImmediate(&waiter.gameObject());
    Run(2);  // must not touch the destroyed component
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    waiter.StartRoutine(waiter.Frames(5));
    // Deactivation ends the routine for good; activating again before a tick does not bring it
    // back.
    waiter.gameObject().SetActive(false);
    waiter.gameObject().SetActive(true);
    Run(3);
    EXPECT_TRUE(waiter.marks.empty());
}

TEST_F(RoutineTest, TimedCallsScheduleOnePerCallAndCancel) {
    int a = 0, b = 0;
    waiter.Invoke("A", 0.1f, [&] { ++a; });
    waiter.Invoke("A", 0.1f, [&] { ++a; });
    waiter.Invoke("B", 0.2f, [&] { ++b; });
    EXPECT_TRUE(waiter.IsInvoking("A"));
    // Six ticks make 0.1 s, so both calls named A have run, while B is due at about tick 12 and is
    // still there to cancel.
    Run(6);
    EXPECT_EQ(a, 2);
    EXPECT_FALSE(waiter.IsInvoking("A"));
    waiter.CancelInvoke();
    Run(12);
    EXPECT_EQ(b, 0);

    waiter.Invoke(
        "R", 0, [&] { ++a; }, 0.5f);
    Run(61);
    // No delay and a 0.5 s repeat give one run near the start and one more for each 30 ticks,
    // three in 61.
    EXPECT_EQ(a, 2 + 3);
    waiter.CancelInvoke("R");
    Run(60);
    EXPECT_EQ(a, 5);
}

}  // namespace
