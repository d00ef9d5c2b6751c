#pragma once

#include "engine/backend/Backend.h"

namespace engine {

// Runs frames back to back at a fixed step of 1/60 s with no display, no window and no
// platform events, so every run with the same input is the same run. Input comes from the
// caller (an input script) between frames.
class HeadlessBackend final : public Backend {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    float fixedStep() const override { return kStep; }
    bool Open(std::string& error) override;
    // Each frame is handed kStep as its real time, whatever the wall clock says.
    RunEnd Run(Engine& engine, const FrameFunction& frame) override;
};

}  // namespace engine
