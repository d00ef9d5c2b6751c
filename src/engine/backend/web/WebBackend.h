#pragma once

#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlWindowBackend.h"

namespace engine {

// The browser's frame driver: an SDL window on the page's canvas at the display's pixel
// density, with one frame per animation frame of the browser. Run hands the loop to the
// browser and never returns to its caller, whose stack the browser keeps; the run lasts as
// long as the page. Every change to the save directory is carried on to the browser's lasting
// storage at once, since the page can close at any moment.
class WebBackend final : public Backend {
public:
    explicit WebBackend(WindowConfig config);

    float fixedStep() const override { return 0; }
    bool Open(std::string& error) override;
    RunEnd Run(Engine& engine, const FrameFunction& frame) override;

    void SetPresenter(SdlWindowBackend::Presenter presenter);

private:
    static void AnimationFrame(void* backend);

    SdlWindowBackend window_;
    Engine* engine_ = nullptr;
    FrameFunction frame_;
};

}  // namespace engine
