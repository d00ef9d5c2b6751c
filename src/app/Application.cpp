/*
 * Drives one run of the program from checked options to an exit status. Run does the checks that
 * need no engine and opens the trace; RunEngine then builds the backend and the engine and hands
 * the backend a callback around Frame, whose false result means the run is over. Frame and
 * RunEngine share endReason_, which goes into the trace's last record, and a fault in
 * engine::AssetFaults overrides it. Scenes, hooks, clicker, screenshot taker and presenter must be
 * plugged in before Run, which reads them while it sets up and runs.
 */
#include "app/Application.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/sdl/SystemLanguage.h"
#include "engine/core/AssetFaults.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebBackend.h"
#endif
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/save/SaveStore.h"

namespace app {

namespace {

nlohmann::json Size(int width, int height) {
    return {{"width", width}, {"height", height}};
}

// A limit that was not given is written as null instead of being left out, so the run_start record
// has the same keys in every run.
template <class T>
nlohmann::json OrNull(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json OrNull(const std::string& text) {
    return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
}

// Two tests, because equivalent needs files that exist: for a path not yet written the normalised
// absolute paths decide, so "out/../run.json" matches "run.json". An empty path matches nothing,
// which lets InputAt pass options that were not given.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) ||
           std::filesystem::absolute(a, error).lexically_normal() ==
               std::filesystem::absolute(b, error).lexically_normal();
}

}  // namespace

Application::Application(Options options)
    : options_(std::move(options)),
      screenshotFrames_(options_.screenshotFrames.begin(), options_.screenshotFrames.end()) {
    // The faults are shared by the whole process. Clearing them here, before the modules set up,
    // means that what Run finds was reported since this object was made.
    engine::AssetFaults::Clear();
}

Application::~Application() = default;

int Application::Run(std::string& error) {
    // Faults from the modules' setup stop the run before a window or trace is opened. An error
    // recorded through Fail is preferred to an asset fault.
    if (!setupError_.empty() || engine::AssetFaults::any()) {
        error = setupError_.empty() ? engine::AssetFaults::first() : setupError_;
        return 2;
    }
    if (!options_.inputPath.empty()) {
        auto script = InputScript::Load(options_.inputPath, error);
        if (!script) {
            return 2;
        }
        player_ = InputScriptPlayer(std::move(*script));
    }
    // Before anything is drawn: a game that cannot save would lose the player's progress.
    if (!engine::SaveStore::CheckWritable(options_.saveDir, error)) {
        return 2;
    }
    if (!scenes_.Has(options_.scene)) {
        error = "unknown scene '" + options_.scene + "' (scenes:";
        for (const auto& name : scenes_.Names()) {
            error += " " + name;
        }
        error += ")";
        return 2;
    }
    if (options_.tracePath.empty()) {
        return RunEngine(error);
    }
    // Has to come before Trace::Open, which would already have opened the file for writing.
    if (std::string input = InputAt(options_.tracePath); !input.empty()) {
        error = "the trace path '" + options_.tracePath + "' is the " + input +
                "; writing the trace would overwrite it";
        return 2;
    }
    if (!engine::Trace::Open(options_.tracePath)) {
        error = "can't write the trace to '" + options_.tracePath + "': " + std::strerror(errno);
        return 2;
    }
    int status = RunEngine(error);
    std::string traceError;
    // Close stands first in the condition so that it runs whatever the status. Its error is used
    // only after a good run; otherwise the line saying why the run failed would be lost.
    if (!engine::Trace::Close(traceError) && status == 0) {
        error = "can't write the trace to '" + options_.tracePath + "': " + traceError;
        status = 2;
    }
    return status;
}

int Application::RunEngine(std::string& error) {
    bool headless = options_.mode == RunMode::Headless;
    std::unique_ptr<engine::Backend> backend = MakeBackend();
    if (!backend->Open(error)) {
        return 1;
    }
    engine::EngineConfig config;
    config.fixedStep = backend->fixedStep();
    config.seed = Seed();
    config.screen.width = options_.screenWidth;
    config.screen.height = options_.screenHeight();
    // Window pixels per pixel of the game's screen: a window 975 high showing a screen 2340 high
    // gives about 0.417. The max keeps a height of 0 from dividing by zero.
    config.screen.pixelScale = static_cast<float>(options_.windowHeight) /
                               static_cast<float>(std::max(config.screen.height, 1));
    // Headless runs repeat whatever the machine's locale.
    config.systemLanguage = headless ? "" : engine::SystemLanguage();
    engine_ = std::make_unique<engine::Engine>(config);
    // Set before the startup hooks and the scene load, so both find the store pointing at the
    // run's directory.
    engine_->Module<engine::SaveStore>().SetDirectory(options_.saveDir);
    scenes_.RegisterWith(*engine_);
    // Added ahead of LoadSceneAsync so that the first scene's load is recorded too.
    engine_->sceneLoaded.Add([](engine::Scene& scene, engine::LoadSceneMode mode) {
        engine::Trace::Record(
            "scene_loaded",
            {{"name", scene.name()},
             {"mode", mode == engine::LoadSceneMode::Single ? "single" : "additive"}});
    });
    engine::Trace::Record("run_start",
                          {{"mode", headless ? "headless" : "window"},
                           {"seed", config.seed},
                           {"scene", options_.scene},
                           {"window", Size(options_.windowWidth, options_.windowHeight)},
                           {"screen", Size(config.screen.width, config.screen.height)},
                           {"language", config.systemLanguage},
                           {"frame_limit", OrNull(options_.frameLimit)},
                           {"seconds_limit", OrNull(options_.secondsLimit)},
                           {"input", OrNull(options_.inputPath)},
                           {"save_dir", options_.saveDir},
                           {"screenshots", screenshotFrames_}});
    for (const auto& hook : startupHooks_) {
        hook(*engine_);
    }
    engine_->LoadSceneAsync(options_.scene);

    endReason_ = "";
    // Asking for faults first means that one reported by a startup hook ends the run before the
    // first Tick.
    auto frame = [this](double realDeltaSeconds) {
        return !engine::AssetFaults::any() && Frame(realDeltaSeconds);
    };
    // Finished leaves the reason Frame has set; the other two ends come from the backend and
    // replace it.
    switch (backend->Run(*engine_, frame)) {
        case engine::RunEnd::Finished:
            break;
        case engine::RunEnd::QuitRequested:
            endReason_ = "quit";
            break;
        case engine::RunEnd::Closed:
            endReason_ = "window_closed";
            break;
    }
    int status = 0;
    if (engine::AssetFaults::any()) {
        endReason_ = "asset_error";
        error = engine::AssetFaults::first();
        status = 2;
    }
    const engine::Time& time = engine_->time();
    // Time is rounded to milliseconds: 61 steps of 1/60 s are written as 1.017.
    engine::Trace::Record("run_end",
                          {{"frames", time.frameCount},
                           {"unscaled_time", std::round(time.unscaledTime * 1000.0) / 1000.0},
                           {"reason", endReason_}});
    // The record above still reads the engine's time, so the engine goes after it, while the
    // backend is alive and before Run closes the trace.
    engine_.reset();
    return status;
}

bool Application::Frame(double realDeltaSeconds) {
    engine::Engine& engine = *engine_;
    const engine::EngineConfig& config = engine.config();
    // The coming frame's number and unscaled time, as Tick will make them.
    double step = config.fixedStep > 0
                      ? config.fixedStep
                      : std::clamp(realDeltaSeconds, 0.0, static_cast<double>(config.maxDeltaTime));
    int64_t frame = engine.time().frameCount + 1;
    double time = engine.time().unscaledTime + step;
    // A limit of 3 stops the run when frameCount is 3, since the coming frame would be number 4.
    if (options_.frameLimit && frame > *options_.frameLimit) {
        endReason_ = "frame_limit";
        return false;
    }
    // The tolerance lets a frame run that meets the limit but for rounding: sixty added steps of
    // 1/60 s may come out slightly above 1.
    if (options_.secondsLimit &&
        time > *options_.secondsLimit + InputScriptPlayer::kTimeTolerance) {
        endReason_ = "time_limit";
        return false;
    }
    player_.ApplyDue(engine, frame, time, clicker_);
    // Checked after the script's events, so a quit caused by one of them ends the run without
    // another Tick.
    if (engine.quitRequested()) {
        endReason_ = "quit";
        return false;
    }
    engine.Tick(realDeltaSeconds);
    if (engine::AssetFaults::any()) {
        return false;  // a broken asset ends the run; nothing more is written
    }
    TakeScreenshot(frame);
    return true;
}

// Runs after Tick, so the picture shows the finished frame. With no taker installed the run goes
// on with a warning, and the trace records the screenshot as not written.
void Application::TakeScreenshot(int64_t frame) {
    if (!IsScreenshotFrame(frame)) {
        return;
    }
    std::string path = options_.ScreenshotPath(frame);
    bool written = false;
    if (!screenshotTaker_) {
        engine::Log::Warning("Screenshot of frame " + std::to_string(frame) +
                             " skipped: no renderer is installed");
    } else {
        std::error_code ignored;  // the taker reports a directory it can't write to
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        // A bare file name such as frame-60.png has no parent directory to create.
        if (!parent.empty()) {
            std::filesystem::create_directories(parent, ignored);
        }
        written = screenshotTaker_(path);
    }
    engine::Trace::Record("screenshot", {{"path", path}, {"written", written}});
}

std::unique_ptr<engine::Backend> Application::MakeBackend() const {
    if (options_.mode == RunMode::Headless) {
        return std::make_unique<engine::HeadlessBackend>();
    }
    engine::WindowConfig config{
        .title = "Reachling", .width = options_.windowWidth, .height = options_.windowHeight};
#ifdef __EMSCRIPTEN__
    auto window = std::make_unique<engine::WebBackend>(config);
#else
    auto window = std::make_unique<engine::SdlWindowBackend>(config);
#endif
    if (presenter_.present) {
        window->SetPresenter(presenter_);
    }
    return window;
}

std::string Application::InputAt(const std::string& path) const {
    if (SameFile(path, options_.inputPath)) {
        return "input script";
    }
    if (SameFile(path, options_.levelPath)) {
        return "level file";
    }
    return {};
}

// A given seed wins, even 0, as the option is tested for being set and not for its value. Without
// one, headless runs use 1 so that they repeat, and window runs take the clock.
uint64_t Application::Seed() const {
    if (options_.seed) {
        return *options_.seed;
    }
    if (options_.mode == RunMode::Headless) {
        return 1;
    }
    // Kept below 2^32 so it reads back exactly wherever the trace's numbers become doubles.
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
           4294967296u;
}

}  // namespace app
