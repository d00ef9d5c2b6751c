#pragma once

#include <functional>
#include <string>

namespace engine {

class Engine;

// Why a backend stopped calling frames.
enum class RunEnd {
    Finished,       // the frame function returned false
    QuitRequested,  // the game called Engine::Quit
    Closed,         // the user closed the program
};

// One platform's frame driver. The backend owns the loop (or hands it to the platform, as a
// browser build must), turns the platform's events into engine input and focus changes, and
// calls the frame function once per frame; the game never runs a loop of its own.
class Backend {
public:
    // Runs one frame, given the wall-clock seconds since the previous one; false ends the run.
    using FrameFunction = std::function<bool(double realDeltaSeconds)>;

    virtual ~Backend() = default;

    // The engine clock's step for this backend: seconds per frame when the clock is fixed, zero
    // when frames follow real time.
    virtual float fixedStep() const = 0;
    // Prepares the platform. On failure returns false and sets `error` to a one-line reason.
    virtual bool Open(std::string& error) = 0;
    // Calls `frame` once per frame until it returns false, the engine has been asked to quit or
    // the user closes the program. Open must have succeeded.
    virtual RunEnd Run(Engine& engine, const FrameFunction& frame) = 0;
};

}  // namespace engine
