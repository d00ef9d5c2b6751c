/*
 * Checks how Input turns queued touches and keys into per-frame state. Events are queued first and
 * become visible with BeginFrame, which hands out at most one gesture a frame but applies the
 * waiting key changes together. That is why the touch tests call BeginFrame once for each gesture
 * they expect.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"

using namespace engine;

namespace {

TEST(InputTest, OneGesturePerFrameSoNoTouchIsLost) {
    Input input;
    input.QueueTouch(TouchEventType::TouchStart, {10, 20});
    input.QueueTouch(TouchEventType::TouchUp, {10, 20});
    input.BeginFrame();
    EXPECT_EQ(input.gesture().eventType, TouchEventType::TouchStart);
    EXPECT_TRUE(input.pointerHeld());
    input.BeginFrame();
    EXPECT_EQ(input.gesture().eventType, TouchEventType::TouchUp);
    EXPECT_FALSE(input.pointerHeld());
    // With the queue empty, the frame has no gesture; the touch up does not linger from the frame
    // before.
    input.BeginFrame();
    EXPECT_FALSE(input.HasGesture());
}

TEST(InputTest, MovesInARowMergeIntoTheLatest) {
    Input input;
    input.QueueTouch(TouchEventType::TouchStart, {0, 0});
    input.QueueTouch(TouchEventType::TouchMove, {1, 0});
    input.QueueTouch(TouchEventType::TouchMove, {2, 0});
    input.QueueTouch(TouchEventType::TouchUp, {2, 0});
    input.BeginFrame();
    // The first frame takes the start and this one the merged move, so the position is already (2,
    // 0) and (1, 0) is not seen on its own.
    input.BeginFrame();
    EXPECT_EQ(input.gesture().eventType, TouchEventType::TouchMove);
    EXPECT_EQ(input.pointerPosition(), (Vector2{2, 0}));
    input.BeginFrame();
    EXPECT_EQ(input.gesture().eventType, TouchEventType::TouchUp);
}

// Taps queued faster than frames take them: the queue is read while it grows and compacts
// itself, and every touch still arrives once, in order.
TEST(InputTest, TouchesQueuedWhileOthersWaitArriveInOrder) {
    Input input;
    int queued = 0;
    int taken = 0;
    // The even frames from 0 to 258 queue 3 touches each, 130 times 3 or 390 in total. At one a
    // frame, 400 frames are enough to drain them, with ten to spare.
    for (int frame = 0; frame < 400; ++frame) {
        // Three touches in every other frame, one taken a frame.
        for (int i = 0; frame % 2 == 0 && frame < 260 && i < 3; ++i, ++queued) {
            // The x coordinate carries the running number, so a lost, repeated or swapped touch
            // shows up as a mismatch with the count taken.
            input.QueueTouch(queued % 2 == 0 ? TouchEventType::TouchStart : TouchEventType::TouchUp,
                             {static_cast<float>(queued), 0});
        }
        input.BeginFrame();
        if (input.HasGesture()) {
            EXPECT_EQ(input.gesture().position.x, static_cast<float>(taken)) << "frame " << frame;
            ++taken;
        }
    }
    EXPECT_EQ(taken, queued);
}

TEST(InputTest, KeyDownAndUpLastOneFrame) {
    Input input;
    input.QueueKey(Key::UpArrow, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::UpArrow));
    EXPECT_TRUE(input.GetKey(Key::UpArrow));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::UpArrow));
    EXPECT_TRUE(input.GetKey(Key::UpArrow));
    input.QueueKey(Key::UpArrow, true);  // a key repeat while held is not a new press
    // Unlike touches, the repeat and the release are both applied by the one BeginFrame that
    // follows.
    input.QueueKey(Key::UpArrow, false);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::UpArrow));
    EXPECT_TRUE(input.GetKeyUp(Key::UpArrow));
    EXPECT_FALSE(input.GetKey(Key::UpArrow));
}

}  // namespace
