/*
 * Owns the SDL window and drives the engine's frames. Run repeats RunFrame, which feeds window
 * events to the engine, calls the frame function with the measured time step and presents; Run
 * then sleeps out the rest of the frame. Mouse and fingers share one pointer: pointer_ tells which
 * holds it, and other presses are ignored until it is released. Moves are only noted in lastTouch_
 * and moved_, then queued once when the events run out. Open must succeed before frames are run,
 * since events and presenting use window_.
 */
#include "engine/backend/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <optional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

namespace {

// A key not listed gives nullopt, and HandleEvent drops it.
std::optional<Key> KeyFor(SDL_Keycode code) {
    switch (code) {
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
            return Key::Enter;
        default:
            return std::nullopt;
    }
}

// True when SDL_VIDEODRIVER (a driver name or a comma-separated list of them) names `driver`.
bool DriverAskedFor(std::string_view driver) {
    const char* asked = SDL_GetHint("SDL_VIDEODRIVER");
    std::string_view names = asked ? asked : "";
    // For "x11,dummy" the first pass compares "x11" and leaves "dummy"; the second finds no comma,
    // compares the rest and leaves nothing, which ends the loop.
    while (!names.empty()) {
        size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        // Sizes are compared first because the comparison covers only the driver's length:
        // "dummy2" would otherwise match "dummy".
        if (name.size() == driver.size() &&
            SDL_strncasecmp(name.data(), driver.data(), driver.size()) == 0) {
            return true;
        }
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return false;
}

// From a position in 0..1 across the window, origin top left, to screen pixels, origin bottom left.
Vector2 NormalizedToScreen(float x, float y, const Screen& screen) {
    // On an 800x600 screen (0.25, 0.25) becomes (200, 450): a quarter down from the top is three
    // quarters up from the bottom.
    return {x * static_cast<float>(screen.width), (1.0f - y) * static_cast<float>(screen.height)};
}

}  // namespace

SdlWindowBackend::SdlWindowBackend(WindowConfig config) : config_(std::move(config)) {}

SdlWindowBackend::~SdlWindowBackend() {
    // In reverse order of creation: what was drawn with, the window, then SDL's video.
    if (presenter_.release) {
        presenter_.release();
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last one out also frees what SDL set up for every subsystem (its D-Bus link).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

bool SdlWindowBackend::Open(std::string& error) {
    // Touches arrive as finger events; mouse events SDL makes up from them are skipped below,
    // and mouse events must not come back as made-up fingers either.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("can't start SDL video: ") + SDL_GetError();
        return false;
    }
    // Set before the later steps that can fail, so the destructor shuts video down even when no
    // window was made.
    videoStarted_ = true;
    std::string_view driver = SDL_GetCurrentVideoDriver();
    // Without a display SDL can fall back to these drivers, and the game would run in a window no
    // one sees. They are accepted only when asked for by name.
    if ((driver == "offscreen" || driver == "dummy") && !DriverAskedFor(driver)) {
        error = "the window could not be opened: there is no display (SDL offers only its '" +
                std::string(driver) + "' video driver); run with --headless";
        return false;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (config_.highDensity) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, config_.width, config_.height, flags);
    if (!window_) {
        error = std::string("can't open the window: ") + SDL_GetError();
        return false;
    }
    return true;
}

RunEnd SdlWindowBackend::Run(Engine& engine, const FrameFunction& frame) {
    while (true) {
        // Taken before the frame's work, so that work counts against the frame's time and only the
        // remainder is slept.
        uint64_t frameStart = SDL_GetPerformanceCounter();
        if (std::optional<RunEnd> end = RunFrame(engine, frame)) {
            return *end;
        }
        WaitForFrameEnd(frameStart, engine.screen().targetFrameRate);
    }
}

// Runs one frame without waiting; a value means the loop should end, nullopt that it goes on. A
// quit requested during a frame is seen at the next call, after that frame has been presented.
std::optional<RunEnd> SdlWindowBackend::RunFrame(Engine& engine, const FrameFunction& frame) {
    if (engine.quitRequested()) {
        return RunEnd::QuitRequested;
    }
    uint64_t frameStart = SDL_GetPerformanceCounter();
    if (!PumpEvents(engine)) {
        return RunEnd::Closed;
    }
    // Measured from start to start, so it includes the wait between frames. The first frame has no
    // predecessor and gets 0. With a 10 MHz counter, 160000 ticks make 0.016 seconds.
    double delta = previousFrame_ == 0 ? 0.0
                                       : static_cast<double>(frameStart - previousFrame_) /
                                             static_cast<double>(SDL_GetPerformanceFrequency());
    previousFrame_ = frameStart;
    // A frame function that returns false ends the run without presenting that frame.
    if (!frame(delta)) {
        return RunEnd::Finished;
    }
    Present();
    return std::nullopt;
}

bool SdlWindowBackend::PumpEvents(Engine& engine) {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        // HandleEvent stands on the left of && so it still runs after a close event. The other way
        // round, the rest of the queue would be taken out and lost.
        open = HandleEvent(event, engine) && open;
    }
    // However many moves came in, one is queued, with the latest position. Starts and releases are
    // queued as they are handled and clear moved_, so a move never trails the release that ended
    // it.
    if (moved_) {
        engine.input().QueueTouch(TouchEventType::TouchMove, lastTouch_);
        moved_ = false;
    }
    return open;
}

bool SdlWindowBackend::HandleEvent(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            // Events for another window must not change focus or close this one.
            if (event.window.windowID != SDL_GetWindowID(window_)) {
                break;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                SetFocus(engine, true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                SetFocus(engine, false);
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                return false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The left button starts a touch only when nothing holds the pointer, so a click
            // during a finger's touch is ignored, and so is its release.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                pointer_ == Pointer::None) {
                BeginTouch(engine, Pointer::Mouse,
                           WindowToScreen(event.button.x, event.button.y, engine));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && pointer_ == Pointer::Mouse) {
                lastTouch_ = WindowToScreen(event.motion.x, event.motion.y, engine);
                moved_ = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                pointer_ == Pointer::Mouse) {
                EndTouch(engine, WindowToScreen(event.button.x, event.button.y, engine));
            }
            break;
        case SDL_FINGERDOWN:
            if (pointer_ == Pointer::None) {
                finger_ = event.tfinger.fingerId;
                BeginTouch(engine, Pointer::Finger,
                           NormalizedToScreen(event.tfinger.x, event.tfinger.y, engine.screen()));
            }
            break;
        case SDL_FINGERMOTION:
            // Only the finger that began the touch moves or ends it; a second finger is ignored
            // throughout.
            if (pointer_ == Pointer::Finger && event.tfinger.fingerId == finger_) {
                lastTouch_ = NormalizedToScreen(event.tfinger.x, event.tfinger.y, engine.screen());
                moved_ = true;
            }
            break;
        case SDL_FINGERUP:
            if (pointer_ == Pointer::Finger && event.tfinger.fingerId == finger_) {
                EndTouch(engine,
                         NormalizedToScreen(event.tfinger.x, event.tfinger.y, engine.screen()));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeated key-down events; dropping them leaves one press and one
            // release.
            if (event.key.repeat == 0) {
                if (auto key = KeyFor(event.key.keysym.sym)) {
                    engine.input().QueueKey(*key, event.type == SDL_KEYDOWN);
                }
            }
            break;
        default:
            break;
    }
    return true;
}

void SdlWindowBackend::SetFocus(Engine& engine, bool focused) {
    if (!focused && pointer_ != Pointer::None) {
        // The release may never reach an unfocused window; without this the pointer would stay
        // held and every later press be ignored.
        EndTouch(engine, lastTouch_);
    }
    // Comes after EndTouch, so the release is already queued when the engine learns that focus is
    // gone.
    engine.SetApplicationFocus(focused);
    Trace::Record("focus", {{"focused", focused}, {"source", "window"}});
}

void SdlWindowBackend::BeginTouch(Engine& engine, Pointer pointer, Vector2 position) {
    pointer_ = pointer;
    // Kept from the start, so a focus loss before any move releases the touch where it began.
    lastTouch_ = position;
    moved_ = false;
    engine.input().QueueTouch(TouchEventType::TouchStart, position);
}

void SdlWindowBackend::EndTouch(Engine& engine, Vector2 position) {
    // A move just before the release says nothing the release's position does not.
    pointer_ = Pointer::None;
    lastTouch_ = position;
    moved_ = false;
    engine.input().QueueTouch(TouchEventType::TouchUp, position);
}

// Mouse positions are in window units, which differ from the screen's pixels on a high-density
// display, so they go through a fraction of the window. In a window 400 wide on a screen 800 wide,
// x = 100 becomes 0.25 and then 200.
Vector2 SdlWindowBackend::WindowToScreen(int x, int y, Engine& engine) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width <= 0 || height <= 0) {
        return {};
    }
    return NormalizedToScreen(static_cast<float>(x) / static_cast<float>(width),
                              static_cast<float>(y) / static_cast<float>(height), engine.screen());
}

// A presenter takes over showing the frame completely. Without one the window is filled with black
// through its own surface, so it does not show undefined contents.
void SdlWindowBackend::Present() {
    if (presenter_.present) {
        presenter_.present(*window_);
        return;
    }
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window_);
    }
}

void SdlWindowBackend::WaitForFrameEnd(uint64_t frameStart, int targetFrameRate) const {
    // A target of zero or less means the default rate.
    int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    double frameSeconds = 1.0 / rate;
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    // A frame that overran does not wait, and the lost time is not made up in later frames.
    if (elapsed < frameSeconds) {
        // The cast drops the fraction. At 60 frames a second with 5 ms used, 11.67 ms remain and
        // 11 are asked for, as SDL_Delay may sleep longer than asked but not less.
        SDL_Delay(static_cast<Uint32>((frameSeconds - elapsed) * 1000.0));
    }
}

}  // namespace engine
