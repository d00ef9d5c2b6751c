#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/InputScriptPlayer.h"
#include "app/Options.h"
#include "app/SceneRegistry.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/core/Engine.h"

namespace app {

// Draws the frame that has just run and writes it to `path` as an image; false when it could not.
using ScreenshotTaker = std::function<bool(const std::string& path)>;

// One run of the program. Run checks the input script and the scene name, opens the trace,
// builds the engine and the backend the options ask for, loads the scene and hands the backend
// the frame function, which per frame: stops at the frame or time limit, applies the script's
// due events, runs Engine::Tick and takes the screenshots due after that frame.
//
// Other modules plug in before Run: scenes through scenes(), and the hooks below.
class Application {
public:
    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const Options& options() const { return options_; }
    // Where saves live: --save-dir, or else the user's data directory. Run hands it to the
    // engine's save store, Engine::Module<SaveStore>().
    const std::string& saveDirectory() const { return options_.saveDir; }

    SceneRegistry& scenes() { return scenes_; }
    // The user interface presses buttons by path for the script's click events.
    void SetClicker(Clicker clicker) { clicker_ = std::move(clicker); }
    // The renderer writes the screenshots --screenshot asks for.
    void SetScreenshotTaker(ScreenshotTaker taker) { screenshotTaker_ = std::move(taker); }
    // The renderer draws each frame into the window (window mode only).
    void SetWindowPresenter(engine::SdlWindowBackend::Presenter presenter) {
        presenter_ = std::move(presenter);
    }
    // Runs once the engine exists, before the scene loads and the first frame: the place to
    // set up engine modules.
    void AddStartupHook(std::function<void(engine::Engine&)> hook) {
        startupHooks_.push_back(std::move(hook));
    }

    // Records a problem found while the modules set up (a level file that does not load);
    // Run then stops before it starts, with exit status 2 and this line.
    void Fail(std::string error) {
        if (setupError_.empty()) {
            setupError_ = std::move(error);
        }
    }

    // Runs to the end and returns the exit status: 0 done, 1 the window could not be opened,
    // 2 an unreadable or invalid input script, an unknown scene, an unwritable trace path or
    // an asset that failed to load (engine::AssetFaults; the run stops after that frame).
    // On failure `error` holds one line saying why.
    int Run(std::string& error);

    // The engine, while Run runs.
    engine::Engine* engine() const { return engine_.get(); }
    bool IsScreenshotFrame(int64_t frame) const { return screenshotFrames_.count(frame) != 0; }

private:
    int RunEngine(std::string& error);
    bool Frame(double realDeltaSeconds);
    void TakeScreenshot(int64_t frame);
    std::unique_ptr<engine::Backend> MakeBackend() const;
    uint64_t Seed() const;
    // What `path` is among the files the run reads ("input script", "level file"); empty when
    // it is none of them.
    std::string InputAt(const std::string& path) const;

    Options options_;
    SceneRegistry scenes_;
    Clicker clicker_;
    ScreenshotTaker screenshotTaker_;
    engine::SdlWindowBackend::Presenter presenter_;
    std::vector<std::function<void(engine::Engine&)>> startupHooks_;

    std::set<int64_t> screenshotFrames_;
    InputScriptPlayer player_;
    std::unique_ptr<engine::Engine> engine_;
    const char* endReason_ = "";
    std::string setupError_;
};

}  // namespace app
