#include "app/Rendering.h"

#include <SDL.h>

#include <memory>

#include "app/Application.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"

namespace app {

namespace {

#ifdef __EMSCRIPTEN__
// In the browser, a renderer that does not wait for the display moves the main loop off the
// animation frames onto back-to-back timers: frames nobody sees pile up in the GPU's queue, and
// the page stalls for seconds whenever the browser waits for that queue to drain.
constexpr Uint32 kAcceleratedFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
#else
// The window backend paces frames itself.
constexpr Uint32 kAcceleratedFlags = SDL_RENDERER_ACCELERATED;
#endif

// The window's renderer and painter, made on the first frame the window shows.
class WindowPainter {
public:
    explicit WindowPainter(Application& app) : app_(app) {}
    ~WindowPainter() { Release(); }
    WindowPainter(const WindowPainter&) = delete;
    WindowPainter& operator=(const WindowPainter&) = delete;

    void Present(SDL_Window& window) {
        if (!app_.engine() || failed_) {
            return;
        }
        if (!painter_) {
            renderer_ = SDL_CreateRenderer(&window, -1, kAcceleratedFlags);
            if (!renderer_) {
                renderer_ = SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
            }
            if (!renderer_) {
                engine::Log::Error(std::string("The window has no renderer: ") + SDL_GetError());
                failed_ = true;
                return;
            }
            painter_ = std::make_unique<engine::SdlPainter>(renderer_);
        }
        engine::Engine& engine = *app_.engine();
        auto& frame = engine.Module<engine::RenderModule>();
        frame.Gather(engine);
        painter_->DrawFrame(frame);
        SDL_RenderPresent(renderer_);
    }

    // Frees the renderer and its textures; the window runs this before it is destroyed, and
    // the next Present starts afresh.
    void Release() {
        // The painter's textures belong to the renderer, so it goes first.
        painter_.reset();
        if (renderer_) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }

private:
    Application& app_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::Painter> painter_;
    bool failed_ = false;
};

}  // namespace

void InstallRendering(Application& app) {
    // Window and screenshots share one size, so edges are one of their pixels soft.
    app.AddStartupHook([&app](engine::Engine& engine) {
        engine.Module<engine::RenderModule>().SetOutputHeight(app.options().windowHeight);
    });
    auto painter = std::make_shared<WindowPainter>(app);
    app.SetWindowPresenter({.present = [painter](SDL_Window& window) { painter->Present(window); },
                            .release = [painter] { painter->Release(); }});
    app.SetScreenshotTaker([&app](const std::string& path) {
        if (!app.engine()) {
            return false;
        }
        engine::OffscreenTarget target(app.options().windowWidth, app.options().windowHeight);
        if (!target.valid()) {
            return false;
        }
        target.Render(*app.engine());
        return target.SavePng(path);
    });
}

}  // namespace app
