#include "engine/backend/web/WebBackend.h"

#include <emscripten.h>

#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace engine {

namespace {

// The page's script copies the in-memory save directory to IndexedDB, one copy at a time.
EM_JS(void, PersistSaves, (), {
    if (Module.persistSaves) {
        Module.persistSaves();
    }
});

// The page hides its loading screen at the first frame; the browser check times each frame.
EM_JS(void, ReportFrame, (double milliseconds), {
    if (Module.onGameFrame) {
        Module.onGameFrame(milliseconds);
    }
});

WindowConfig AtFullDensity(WindowConfig config) {
    config.highDensity = true;
    return config;
}

}  // namespace

WebBackend::WebBackend(WindowConfig config) : window_(AtFullDensity(std::move(config))) {}

bool WebBackend::Open(std::string& error) {
    return window_.Open(error);
}

void WebBackend::SetPresenter(SdlWindowBackend::Presenter presenter) {
    window_.SetPresenter(std::move(presenter));
}

RunEnd WebBackend::Run(Engine& engine, const FrameFunction& frame) {
    engine_ = &engine;
    frame_ = frame;
    engine.Module<SaveStore>().SetChangeObserver([] { PersistSaves(); });
    // Zero frames per second: follow the browser's animation frames.
    emscripten_set_main_loop_arg(&WebBackend::AnimationFrame, this, 0, true);
    return RunEnd::Finished;  // not reached: the browser owns the loop from here
}

void WebBackend::AnimationFrame(void* backend) {
    auto& self = *static_cast<WebBackend*>(backend);
    double start = emscripten_get_now();
    std::optional<RunEnd> end = self.window_.RunFrame(*self.engine_, self.frame_);
    ReportFrame(emscripten_get_now() - start);
    if (end) {
        emscripten_cancel_main_loop();
        Log::Info("The game has stopped");
    }
}

}  // namespace engine
