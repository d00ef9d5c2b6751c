#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/backend/sdl/SdlPainter.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class RenderModule;
class Texture;

// A software-rendered picture in memory: no window or video subsystem. Headless runs and
// tests draw frames here and save them as PNG.
class OffscreenTarget {
public:
    // Logs and leaves the target invalid when SDL cannot make the surface or renderer.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool valid() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the module's last gathered frame.
    void Render(const RenderModule& frame);
    // Gathers the engine's current state and draws it (no frame is run).
    void Render(Engine& engine);

    // The pixel at (x, y) in screen convention: origin bottom-left. Outside: transparent black.
    Color ReadPixel(int x, int y) const;
    // Writes the picture as an RGBA PNG; logs and returns false on failure.
    bool SavePng(const std::string& path) const;

    // A copy of the picture as a texture, rows top to bottom; null when the target is invalid.
    std::shared_ptr<Texture> Snapshot() const;

    SdlPainter& painter() { return *painter_; }

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace engine
