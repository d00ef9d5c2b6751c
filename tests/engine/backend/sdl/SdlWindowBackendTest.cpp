/*
 * Drives the real SDL backend on the dummy video driver with made-up events and checks what the
 * engine sees of them. The helpers at the top build events, RunFrames pushes them into SDL's queue
 * one frame ahead, and Run turns them into touches, keys, focus calls or the end of the run.
 * Results are read after each tick, before the next frame's events go in. SDL's state is shared by
 * the whole process, so the fixture closes one backend before it opens the next.
 */
#include "engine/backend/sdl/SdlWindowBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::TouchEventType;
using engine::Vector2;

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so motion and button events must each be written through their own
    // member.
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
// where mouse positions are in pixels.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    // Non-zero marks an event that the keyboard repeats while the key is held.
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

// Records each focus call in order, so a test can check the sequence as well as the last state.
class FocusProbe : public engine::Component {
public:
    std::vector<bool> calls;
    void OnApplicationFocus(bool hasFocus) override { calls.push_back(hasFocus); }
};

// A 450 x 975 window on SDL's dummy video driver for a game that believes its screen is
// 1080 x 2340. Each frame runs the engine and then pushes the events of the next frame.
class SdlWindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Never a real window from a test, whatever display the machine has.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        config_.fixedStep = 0;
        config_.screen.width = 1080;
        config_.screen.height = 2340;
        Reopen();
    }

    // A fresh window, with no touch held and no events waiting.
    void Reopen() {
        // Assigning the new backend directly would construct it while the old one still exists;
        // the reset makes sure the old one is gone first.
        backend_.reset();
        backend_ = std::make_unique<engine::SdlWindowBackend>(
            engine::WindowConfig{.title = "test", .width = 450, .height = 975});
        std::string error;
        ASSERT_TRUE(backend_->Open(error)) << error;
    }

    void Push(SDL_Event event) {
        if (event.type == SDL_WINDOWEVENT) {
            // The window's id is known only once the backend is open and may change with Reopen,
            // so it is filled in here and not where the event is built.
            event.window.windowID = SDL_GetWindowID(backend_->window());
        }
        SDL_PushEvent(&event);
    }

    // Runs one frame per entry of `frames`, pushing that entry's events just before it.
    engine::RunEnd RunFrames(engine::Engine& engine,
                             const std::vector<std::vector<SDL_Event>>& frames,
                             const std::function<void()>& afterEachFrame = {}) {
        // Index of the entry to push next. For two entries it is 1 when the run starts, 2 after
        // the first frame, which goes on, and 3 after the second, which stops: one frame per
        // entry.
        size_t next = 0;
        auto pushNext = [&] {
            if (next < frames.size()) {
                for (const auto& event : frames[next]) {
                    Push(event);
                }
            }
            ++next;
        };
        // The first entry has to be in the queue before Run starts, or the first frame would see
        // no events.
        pushNext();
        return backend_->Run(engine, [&](double delta) {
            engine.Tick(delta);
            if (afterEachFrame) {
                // Runs after the tick and before the next push, so it sees the state left by this
                // frame's events.
                afterEachFrame();
            }
            pushNext();
            // pushNext has already moved the index on, hence <= and not <, which would drop the
            // last frame.
            return next <= frames.size();
        });
    }

    std::unique_ptr<engine::SdlWindowBackend> backend_;
    engine::EngineConfig config_;
};

struct TouchCase {
    const char* name;
    std::vector<std::vector<SDL_Event>> frames;
    std::vector<engine::Gesture> expected;  // one per frame
};

TEST_F(SdlWindowBackendTest, MouseAndFingersBecomeTouchesInScreenPixelsFromBottomLeft) {
    const engine::Gesture none{};
    // Both axes scale by 1080 / 450 = 2340 / 975 = 2.4, and y is turned over. A mouse at (225,
    // 390) becomes x = 540 and y = (975 - 390) * 2.4 = 1404; a finger at (0.25, 0.75) becomes
    // (270, 585). The made-up mouse press at y = 487 would give 1171.2, so it can't pass for the
    // finger's 1170.
    const std::vector<TouchCase> cases = {
        {"mouse press, drag and release",
         {{Mouse(SDL_MOUSEBUTTONDOWN, 0, 0)},
          {Mouse(SDL_MOUSEMOTION, 450, 975)},
          {Mouse(SDL_MOUSEBUTTONUP, 225, 390)}},
         {{TouchEventType::TouchStart, {0, 2340}},
          {TouchEventType::TouchMove, {1080, 0}},
          {TouchEventType::TouchUp, {540, 1404}}}},
        {"finger press, drag and release",
         {{Finger(SDL_FINGERDOWN, 0.25f, 0.75f)},
          {Finger(SDL_FINGERMOTION, 0.5f, 0.5f)},
          {Finger(SDL_FINGERUP, 1, 0)}},
         {{TouchEventType::TouchStart, {270, 585}},
          {TouchEventType::TouchMove, {540, 1170}},
          {TouchEventType::TouchUp, {1080, 2340}}}},
        {"mouse events made up from a finger are not a second touch",
         {{Finger(SDL_FINGERDOWN, 0.5f, 0.5f),
           Mouse(SDL_MOUSEBUTTONDOWN, 225, 487, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
          {Mouse(SDL_MOUSEBUTTONUP, 225, 487, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
           Finger(SDL_FINGERUP, 0.5f, 0.5f)},
          {}},
         {{TouchEventType::TouchStart, {540, 1170}}, {TouchEventType::TouchUp, {540, 1170}}, none}},
        {"motions within a frame become one move to the latest position",
         {{Mouse(SDL_MOUSEBUTTONDOWN, 0, 0)},
          {Mouse(SDL_MOUSEMOTION, 45, 0), Mouse(SDL_MOUSEMOTION, 90, 0),
           Mouse(SDL_MOUSEMOTION, 135, 0)},
          {}},
         {{TouchEventType::TouchStart, {0, 2340}}, {TouchEventType::TouchMove, {324, 2340}}, none}},
        {"motion without a press is no touch", {{Mouse(SDL_MOUSEMOTION, 10, 10)}}, {none}},
        {"the right button is no touch",
         {{Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)},
          {Mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT)}},
         {none, none}},
        {"a second finger is ignored while the first is down",
         {{Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2)},
          {Finger(SDL_FINGERUP, 0.1f, 0.1f, 2)},
          {Finger(SDL_FINGERUP, 0.5f, 0.5f, 1)}},
         {{TouchEventType::TouchStart, {540, 1170}}, none, {TouchEventType::TouchUp, {540, 1170}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases end with the button still down, and that touch must not carry over into the
        // next one.
        Reopen();
        engine::Engine engine(config_);
        std::vector<engine::Gesture> seen;
        RunFrames(engine, c.frames, [&] { seen.push_back(engine.input().gesture()); });
        // Stops here if the number of frames is off, since the loop below indexes both lists.
        ASSERT_EQ(seen.size(), c.expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            // Compared as integers so that a failure prints plain numbers.
            EXPECT_EQ(static_cast<int>(seen[i].eventType),
                      static_cast<int>(c.expected[i].eventType));
            // Frames with no touch are checked too: their position must be that of a default
            // Gesture.
            EXPECT_NEAR(seen[i].position.x, c.expected[i].position.x, 0.01f);
            EXPECT_NEAR(seen[i].position.y, c.expected[i].position.y, 0.01f);
        }
    }
}

TEST_F(SdlWindowBackendTest, UpArrowPressHoldAndReleaseIgnoringRepeats) {
    engine::Engine engine(config_);
    struct KeyState {
        bool down, held, up;
    };
    std::vector<KeyState> seen;
    // The second frame gets a key-down event marked as a repeat. It must leave the key held
    // without reporting a second press.
    RunFrames(engine,
              {{KeyEvent(SDL_KEYDOWN, SDLK_UP)},
               {KeyEvent(SDL_KEYDOWN, SDLK_UP, 1)},
               {KeyEvent(SDL_KEYUP, SDLK_UP)}},
              [&] {
                  const engine::Input& input = engine.input();
                  seen.push_back({input.GetKeyDown(engine::Key::UpArrow),
                                  input.GetKey(engine::Key::UpArrow),
                                  input.GetKeyUp(engine::Key::UpArrow)});
              });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].down && seen[0].held && !seen[0].up);
    EXPECT_TRUE(!seen[1].down && seen[1].held && !seen[1].up);
    // On the frame of the release the key already counts as no longer held.
    EXPECT_TRUE(!seen[2].down && !seen[2].held && seen[2].up);
}

TEST_F(SdlWindowBackendTest, FocusLossReachesComponentsAndEndsAHeldTouch) {
    engine::Engine engine(config_);
    auto& probe = engine.CreateObject("Probe").AddComponent<FocusProbe>();
    std::vector<engine::Gesture> seen;
    // No button release is pushed, so the TouchUp in the second frame can come only from the loss
    // of focus.
    RunFrames(engine,
              {{Mouse(SDL_MOUSEBUTTONDOWN, 225, 0)}, {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}},
              [&] { seen.push_back(engine.input().gesture()); });
    EXPECT_FALSE(engine.hasFocus());
    ASSERT_FALSE(probe.calls.empty());
    EXPECT_FALSE(probe.calls.back());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].eventType, TouchEventType::TouchUp);
    // The touch ends where it was last seen: window (225, 0) is the middle of the top edge, which
    // is (540, 2340) on the screen.
    EXPECT_EQ(seen[1].position, Vector2(540, 2340));
}

TEST_F(SdlWindowBackendTest, FocusGainReachesComponents) {
    engine::Engine engine(config_);
    auto& probe = engine.CreateObject("Probe").AddComponent<FocusProbe>();
    RunFrames(engine, {{WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
                       {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}});
    EXPECT_TRUE(engine.hasFocus());
    // The exact list shows one call per change, in order, and no extra call at the start.
    EXPECT_EQ(probe.calls, (std::vector<bool>{false, true}));
}

TEST_F(SdlWindowBackendTest, QuitEventClosesBeforeAnotherFrame) {
    engine::Engine engine(config_);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run begins, so the backend has to handle it ahead of the first frame.
    Push(quit);
    int frames = 0;
    auto end = backend_->Run(engine, [&](double) {
        ++frames;
        return true;
    });
    // Closed tells a window shut from outside apart from QuitRequested, which the game's own Quit
    // gives.
    EXPECT_EQ(end, engine::RunEnd::Closed);
    EXPECT_EQ(frames, 0);
}

TEST_F(SdlWindowBackendTest, PresenterReleasesWhatItMadeWhileTheWindowStillExists) {
    // The id is kept instead of the window pointer because looking it up stays valid after the
    // window is destroyed and then gives null.
    Uint32 windowId = SDL_GetWindowID(backend_->window());
    int presented = 0;
    // Starts as false, so the test also fails if release is never called.
    bool windowAtRelease = false;
    backend_->SetPresenter(
        {.present = [&](SDL_Window&) { ++presented; },
         .release = [&] { windowAtRelease = SDL_GetWindowFromID(windowId) != nullptr; }});
    engine::Engine engine(config_);
    RunFrames(engine, {{}, {}});
    EXPECT_GT(presented, 0);
    // Destroys the backend inside the test body, while the locals that the presenter's callbacks
    // capture by reference still exist.
    backend_.reset();
    EXPECT_TRUE(windowAtRelease) << "the renderer goes before the window it belongs to";
}

TEST_F(SdlWindowBackendTest, GameQuitEndsTheRun) {
    engine::Engine engine(config_);
    auto end = backend_->Run(engine, [&](double delta) {
        engine.Tick(delta);
        if (engine.time().frameCount == 2) {
            engine.Quit();
        }
        // Returning true even on the frame that quits leaves the engine's own request as the
        // reason for the run to end.
        return true;
    });
    EXPECT_EQ(end, engine::RunEnd::QuitRequested);
    EXPECT_EQ(engine.time().frameCount, 2);
}

}  // namespace
