#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowConfig {
    std::string title = "Reachling";
    // Window size in window coordinates; portrait by default.
    int width = 450;
    int height = 975;
    // Draws at the display's full pixel density (a phone's browser) rather than one pixel per
    // window coordinate.
    bool highDensity = false;
};

// A real window through SDL2, with frames at real time (the engine clamps long ones).
//
// Input: the left mouse button and fingers both become touches (press: TouchStart, motion
// while held: TouchMove, release: TouchUp), one pointer at a time since the game is played
// with one touch. Positions are turned into the game's screen pixels, origin bottom left,
// scaled from the window's size to Engine::screen(). Motion is coalesced to the latest
// position per frame. A touch still held when the window loses focus ends there. The arrow
// keys, space, escape and enter become engine keys; key repeats are ignored.
//
// Focus changes of the window reach Engine::SetApplicationFocus and the trace ("focus").
// Frames are paced to Screen::targetFrameRate with SDL_Delay, or to kDefaultFrameRate when the
// game has not set one.
class SdlWindowBackend final : public Backend {
public:
    static constexpr int kDefaultFrameRate = 60;

    // Draws the frame that has just run into the window. `release` frees what `present` made
    // for the window (a renderer and its textures); the backend runs it before it destroys the
    // window, so nothing outlives what it belongs to.
    struct Presenter {
        std::function<void(SDL_Window& window)> present;
        std::function<void()> release;
    };

    explicit SdlWindowBackend(WindowConfig config = {});
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    float fixedStep() const override { return 0; }
    // Starts SDL's video subsystem and opens the window. Without a display SDL falls back to a
    // driver that shows nothing ("offscreen", "dummy"); that is refused unless SDL_VIDEODRIVER
    // asked for it, as the tests do, so nobody plays in a window they cannot see.
    bool Open(std::string& error) override;
    RunEnd Run(Engine& engine, const FrameFunction& frame) override;
    // One turn of Run without the pacing, for a platform that owns the loop and calls back once
    // per frame: handles the waiting events, calls `frame` and presents. Returns how the run
    // ended, or nothing while it goes on.
    std::optional<RunEnd> RunFrame(Engine& engine, const FrameFunction& frame);

    // The open window, or null before Open.
    SDL_Window* window() const { return window_; }
    // Replaces the presenter; without one each frame clears the window to black.
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

private:
    enum class Pointer { None, Mouse, Finger };

    // Handles every waiting event; false once the user has closed the program.
    bool PumpEvents(Engine& engine);
    // False when the event closes the program.
    bool HandleEvent(const SDL_Event& event, Engine& engine);
    void SetFocus(Engine& engine, bool focused);
    void BeginTouch(Engine& engine, Pointer pointer, Vector2 position);
    void EndTouch(Engine& engine, Vector2 position);
    Vector2 WindowToScreen(int x, int y, Engine& engine) const;
    void Present();
    void WaitForFrameEnd(uint64_t frameStart, int targetFrameRate) const;

    WindowConfig config_;
    Presenter presenter_;
    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;

    uint64_t previousFrame_ = 0;  // performance counter; 0 before the first frame

    Pointer pointer_ = Pointer::None;
    int64_t finger_ = 0;
    Vector2 lastTouch_;
    bool moved_ = false;
};

}  // namespace engine
