/*
 * Drives an AnimationState in fixed frames and checks the pose it produces together with the order
 * of its start, complete and end events. Update moves the tracks on in time and fires events,
 * while Apply writes the pose to a skeleton; the fixture keeps the two apart so that a pose can be
 * read without time passing. The animations use separate ranges of rotation, so one number tells
 * which of them is playing and how far in it is. The tests cover looping, queueing with delays,
 * time scales, replacement, unknown names, handlers that change a track, and layered tracks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/TestSkeletons.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// One bone; each animation turns it to a value of its own so the pose tells which one plays
// and how far in it is: "tap" 0 → 50° over 0.5 s, "hold" a steady 100° for 1 s, "release"
// 200° → 300° over 0.4 s.
constexpr const char* kFinger = R"({
    "bones": [{"name": "root"}],
    "animations": {
        "tap": {"channels": [{"bone": "root", "rotation": [[0, 0], [0.5, 50]]}]},
        "hold": {"duration": 1, "channels": [{"bone": "root", "rotation": [[0, 100]]}]},
        "release": {"channels": [{"bone": "root", "rotation": [[0, 200], [0.4, 300]]}]}
    }
})";

// The data is declared first because both the skeleton and the state are initialised from it.
class AnimationStateTest : public ::testing::Test {
protected:
    std::shared_ptr<const SkeletonData> data = test::ParseSkeleton(kFinger);
    Skeleton skeleton{data};
    AnimationState state{data};
    std::vector<std::string> events;

    void SetUp() override {
        // These handlers are registered before those a test adds itself, and the recorded lists
        // rely on each event being noted as it fires.
        state.started.Add([this](const TrackEntry& e) { events.push_back("start " + e.name()); });
        state.completed.Add(
            [this](const TrackEntry& e) { events.push_back("complete " + e.name()); });
        state.ended.Add([this](const TrackEntry& e) { events.push_back("end " + e.name()); });
    }

    // Runs `seconds` in frames of 1/60 s and returns the bone's posed rotation.
    float Run(float seconds) {
        // Adding a half rounds to the nearest whole frame: 0.48 s is 28.8 frames and runs as 29,
        // whereas the bare cast would drop it to 28.
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) {
            state.Update(1.0f / 60);
        }
        return Pose();
    }
    float Pose() {
        // Without this reset a bone that no animation touches any more would keep its last
        // rotation, and a cleared track could not be told from a held pose.
        skeleton.SetToSetupPose();
        state.Apply(skeleton);
        return skeleton.bones()[0].rotation;
    }
    // Leaves the list empty, so the next check sees just the events that follow.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(AnimationStateTest, SetAnimationStartsAtOnceAndNamesTheCurrentAnimation) {
    EXPECT_EQ(state.CurrentAnimationName(), "");
    TrackEntry* entry = state.SetAnimation(0, "tap", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(state.GetCurrent(0), entry);
    EXPECT_EQ(state.CurrentAnimationName(0), "tap");
    EXPECT_FLOAT_EQ(Pose(), 0);
    // Half of the 0.5 s animation gives half of its 50 degrees.
    EXPECT_NEAR(Run(0.25f), 25, 1e-3);
    EXPECT_EQ(TakeEvents(), (Events{"start tap"}));
}

TEST_F(AnimationStateTest, NonLoopingHoldsItsLastPoseAndCompletesOnce) {
    state.SetAnimation(0, "tap", false);
    // Two seconds are four times the animation's length, yet the pose stays at the end and the
    // event list has a single completion.
    EXPECT_NEAR(Run(2), 50, 1e-3);
    EXPECT_EQ(state.CurrentAnimationName(), "tap");
    EXPECT_TRUE(state.GetCurrent(0)->IsFinished());
    EXPECT_EQ(TakeEvents(), (Events{"start tap", "complete tap"}));
}

TEST_F(AnimationStateTest, LoopingWrapsAndCompletesAtEveryPass) {
    state.SetAnimation(0, "tap", true);
    // The passes end at 0.5 s and 1.0 s, which makes two completions. The remaining 0.1 s of the
    // third pass gives 10 degrees.
    EXPECT_NEAR(Run(1.1f), 10, 1e-2);
    EXPECT_EQ(TakeEvents(), (Events{"start tap", "complete tap", "complete tap"}));
    EXPECT_FALSE(state.GetCurrent(0)->IsFinished());
}

// Entries of replaced animations are reused: the next one must start as new, not with the
// time, speed or finished mark of the one before.
TEST_F(AnimationStateTest, AnEntryReplacingAFinishedOneStartsFresh) {
    TrackEntry* first = state.SetAnimation(0, "tap", false);
    first->timeScale = 3;
    Run(2);
    state.SetAnimation(0, "tap", false);
    // The first replacement retires the finished entry and the second gives the state a chance to
    // hand that same entry out again.
    state.SetAnimation(0, "tap", false);
    TakeEvents();
    TrackEntry* again = state.GetCurrent(0);
    EXPECT_FLOAT_EQ(again->timeScale, 1);
    EXPECT_FLOAT_EQ(again->time, 0);
    EXPECT_FALSE(again->IsFinished());
    EXPECT_NEAR(Run(0.25f), 25, 1e-3);
    Run(2);
    // The start event fired inside SetAnimation and was taken above, so only the completion is
    // left.
    EXPECT_EQ(TakeEvents(), (Events{"complete tap"}));
}

// When a queued entry takes over, measured from the moment the first one was set.
struct QueueCase {
    const char* label;
    bool firstLoops;
    float delay;
    float before;  // still the first animation at this time
    float after;   // the queued one has taken over by then
};

class QueueTiming : public AnimationStateTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueTiming, QueuedEntryTakesOverWhenDue) {
    const QueueCase& c = GetParam();
    state.SetAnimation(0, "tap", c.firstLoops);
    state.AddAnimation(0, "release", false, c.delay);
    // The two times lie 0.02 s on either side of the expected handover. For one at 0.5 s, Run
    // rounds them to 29 and 31 frames, or about 0.483 s and 0.517 s.
    Run(c.before);
    EXPECT_EQ(state.CurrentAnimationName(), "tap") << c.label;
    Run(c.after - c.before);
    EXPECT_EQ(state.CurrentAnimationName(), "release") << c.label;
}

// A delay of zero means the end of the entry in front, or of its pass if it loops. A positive
// delay counts from the start of that entry, whatever its length. The handovers are thus due at
// 0.5, 0.5, 1, 0.2 and 1.3 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueTiming,
    ::testing::Values(
        QueueCase{"no delay: at the end of a non-looping entry", false, 0, 0.48f, 0.52f},
        QueueCase{"no delay: at the end of the first pass of a looping entry", true, 0, 0.48f,
                  0.52f},
        QueueCase{"a delay longer than the entry holds its last pose", false, 1, 0.98f, 1.02f},
        QueueCase{"a delay shorter than the entry cuts it short", false, 0.2f, 0.18f, 0.22f},
        QueueCase{"a delay counts from the start of a looping entry", true, 1.3f, 1.28f, 1.32f}));

TEST_F(AnimationStateTest, QueuedEntryGetsTheTimeLeftOverFromTheHandover) {
    state.SetAnimation(0, "tap", false);
    state.AddAnimation(0, "release", false, 0);
    // One step across the end of "tap": the 0.1 s past it belongs to "release".
    state.Update(0.6f);
    // A quarter of the 0.4 s animation has passed, so the pose is 200 + 0.25 × 100 = 225. Dropping
    // the leftover time would give 200.
    EXPECT_NEAR(Pose(), 225, 1e-3);
    EXPECT_EQ(TakeEvents(), (Events{"start tap", "complete tap", "end tap", "start release"}));
}

TEST_F(AnimationStateTest, QueueingBehindALoopThatAlreadyRanWaitsForTheEndOfItsCurrentPass) {
    state.SetAnimation(0, "tap", true);
    Run(1.2f);  // in the third pass, which ends at 1.5 s
    state.AddAnimation(0, "release", false, 0);
    // 72 frames have run so far. 17 more make 89, about 1.483 s and just short of the end of the
    // pass; the 2 frames after that cross it.
    Run(0.28f);
    EXPECT_EQ(state.CurrentAnimationName(), "tap");
    Run(0.04f);
    EXPECT_EQ(state.CurrentAnimationName(), "release");
}

TEST_F(AnimationStateTest, IntroIdleOutroChainPlaysEachInTurn) {
    // intro, then idle when it ends, then outro one second into idle.
    state.SetAnimation(0, "tap", false);
    state.AddAnimation(0, "hold", false, 0);
    // This delay counts from the start of "hold", not from the moment of the call: "hold" begins
    // at 0.5 s and "release" at 1.5 s.
    state.AddAnimation(0, "release", false, 1);
    EXPECT_NEAR(Run(0.4f), 40, 1e-3);
    EXPECT_NEAR(Run(0.5f), 100, 1e-3);
    EXPECT_EQ(state.CurrentAnimationName(), "hold");
    // At 2.0 s "release" has had 0.5 s, more than its 0.4 s, and holds its end. "hold" also
    // completes, since its one second is up just when it is replaced.
    EXPECT_NEAR(Run(1.1f), 300, 1e-3);
    EXPECT_EQ(TakeEvents(),
              (Events{"start tap", "complete tap", "end tap", "start hold", "complete hold",
                      "end hold", "start release", "complete release"}));
}

TEST_F(AnimationStateTest, AddingToAnEmptyTrackStartsAtOnceOrAfterItsDelay) {
    state.AddAnimation(0, "tap", false, 0);
    EXPECT_EQ(state.CurrentAnimationName(), "tap");

    state.ClearTrack(0);
    state.AddAnimation(0, "release", false, 0.5f);
    // While the delay runs, the track has no current animation and the skeleton stays in its setup
    // pose.
    EXPECT_EQ(state.CurrentAnimationName(), "");
    EXPECT_FLOAT_EQ(Run(0.45f), 0);
    Run(0.1f);
    EXPECT_EQ(state.CurrentAnimationName(), "release");
}

TEST_F(AnimationStateTest, SetAnimationReplacesTheCurrentEntryAndDropsTheQueue) {
    state.SetAnimation(0, "tap", false);
    state.AddAnimation(0, "hold", true, 0);
    Run(0.2f);
    state.SetAnimation(0, "release", false);
    EXPECT_NEAR(Run(2), 300, 1e-3);
    EXPECT_EQ(state.CurrentAnimationName(), "release");
    // "tap" ends without completing because it was cut off at 0.2 s, and "hold" leaves no event at
    // all because it never started.
    EXPECT_EQ(TakeEvents(), (Events{"start tap", "end tap", "start release", "complete release"}));
}

TEST_F(AnimationStateTest, ClearTrackEmptiesItAndTheSkeletonReturnsToItsSetupPose) {
    state.SetAnimation(0, "tap", false);
    state.AddAnimation(0, "hold", true, 0);
    Run(0.3f);
    state.ClearTrack(0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.CurrentAnimationName(), "");
    EXPECT_FLOAT_EQ(Run(1), 0);
    // Clearing fires the end event for the entry that was playing, but nothing for the queued one.
    EXPECT_EQ(TakeEvents(), (Events{"start tap", "end tap"}));
}

TEST_F(AnimationStateTest, TimeScaleSpeedsUpPlaybackAndQueueDelays) {
    state.timeScale = 2;
    state.SetAnimation(0, "tap", false);
    state.AddAnimation(0, "release", false, 1);
    EXPECT_NEAR(Run(0.2f), 40, 1e-3);
    // 12 and then 19 frames make about 0.517 s of real time. Doubled, that is just past the delay
    // of 1, so the delay is measured in scaled time.
    Run(0.32f);
    EXPECT_EQ(state.CurrentAnimationName(), "release");

    state.timeScale = 0;
    // With a scale of zero a further second of updates must leave the pose where it was.
    float frozen = Pose();
    EXPECT_FLOAT_EQ(Run(1), frozen);
}

TEST_F(AnimationStateTest, EntryTimeScaleMultipliesTheStates) {
    state.timeScale = 2;
    state.SetAnimation(0, "tap", false)->timeScale = 0.5f;
    // The scales multiply to 2 × 0.5 = 1, so playback runs at normal speed.
    EXPECT_NEAR(Run(0.25f), 25, 1e-3);
}

TEST_F(AnimationStateTest, UnknownNameWarnsOnceAndLeavesTheTrackAsItWas) {
    int warnings = 0;
    std::string message;
    Log::SetStderrEnabled(false);
    // The sink refers to locals of this test and the log outlives them, so it has to be removed
    // before the test returns. The expectations that can end the count come after the removal.
    int sink = Log::AddSink([&](LogLevel level, std::string_view text, std::string_view) {
        if (level == LogLevel::Warning) {
            ++warnings;
            message = text;
        }
    });
    state.SetAnimation(0, "tap", true);
    state.AddAnimation(0, "hold", true, 0);
    Run(0.1f);

    EXPECT_EQ(state.SetAnimation(0, "wave", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "wave", true, 0), nullptr);
    EXPECT_EQ(state.SetAnimation(0, "wave", false), nullptr);
    Log::RemoveSink(sink);
    Log::SetStderrEnabled(true);

    // Three failed calls with the same name, through both SetAnimation and AddAnimation, share one
    // warning.
    EXPECT_EQ(warnings, 1);
    EXPECT_NE(message.find("\"wave\""), std::string::npos) << message;
    EXPECT_EQ(state.CurrentAnimationName(), "tap");
    EXPECT_NEAR(Run(0.1f), 20, 1e-3);
    // This brings the total to 0.6 s, past the first pass of "tap". "hold" taking over shows that
    // the queue survived the failed calls as well.
    Run(0.4f);
    EXPECT_EQ(state.CurrentAnimationName(), "hold");
}

TEST_F(AnimationStateTest, HandlerMayStartTheNextAnimationWhenOneCompletes) {
    // This handler changes the track while Update is still working on it. The fixture's handler
    // ran first, so "complete tap" is recorded ahead of the end and start events that the nested
    // call fires.
    state.completed.Add([this](const TrackEntry& e) {
        if (e.name() == "tap") {
            state.SetAnimation(0, "release", false);
        }
    });
    state.SetAnimation(0, "tap", false);
    Run(0.6f);
    EXPECT_EQ(state.CurrentAnimationName(), "release");
    EXPECT_EQ(TakeEvents(), (Events{"start tap", "complete tap", "end tap", "start release"}));
}

TEST_F(AnimationStateTest, LaterTracksApplyOverEarlierOnes) {
    state.SetAnimation(0, "tap", true);
    state.SetAnimation(1, "hold", true);
    // Both tracks turn the same bone. The steady 100 of track 1 replaces the 20 of track 0 and is
    // not added to it.
    EXPECT_FLOAT_EQ(Run(0.2f), 100);
    state.ClearTrack(1);
    // Pose applies the state without moving time, so track 0 is still at 0.2 s, which gives 20
    // degrees.
    EXPECT_NEAR(Pose(), 20, 1e-3);
}

}  // namespace
