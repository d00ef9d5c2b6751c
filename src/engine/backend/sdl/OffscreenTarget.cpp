/*
 * Draws frames into a surface in memory with SDL's software renderer and reads them back as a
 * pixel, a texture or a PNG. The constructor builds surface, renderer and painter in turn and
 * stops at the first failure. Render then does nothing unless the target is valid, while the
 * reading methods need only the surface.
 */
#include "engine/backend/sdl/OffscreenTarget.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    // RGBA32 keeps bytes in R, G, B, A order in memory, which is what PNG rows want.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::Error(std::string("OffscreenTarget: cannot make a surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("OffscreenTarget: cannot make a software renderer: ") +
                   SDL_GetError());
        return;
    }
    painter_ = std::make_unique<SdlPainter>(renderer_);
}

OffscreenTarget::~OffscreenTarget() {
    // Torn down in reverse order of creation: the painter uses the renderer, and the renderer
    // draws into the surface.
    painter_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

void OffscreenTarget::Render(const RenderModule& frame) {
    if (!valid()) {
        return;
    }
    painter_->DrawFrame(frame);
    // SDL may batch draw calls, so they are flushed here; the methods below read the surface's
    // memory directly.
    SDL_RenderFlush(renderer_);
}

void OffscreenTarget::Render(Engine& engine) {
    RenderModule& module = engine.Module<RenderModule>();
    module.Gather(engine);
    Render(module);
}

Color OffscreenTarget::ReadPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::Clear();
    }
    // Surface rows run from the top while y counts from the bottom: at height 100, y = 0 reads row
    // 99.
    int row = height_ - 1 - y;
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<Texture> OffscreenTarget::Snapshot() const {
    if (!surface_) {
        return nullptr;
    }
    size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> rgba(rowBytes * static_cast<size_t>(height_));
    const auto* pixels = static_cast<const uint8_t*>(surface_->pixels);
    for (int row = 0; row < height_; ++row) {
        // Copied row by row because the surface's pitch may exceed the four bytes per pixel that
        // the packed buffer uses.
        std::copy_n(pixels + static_cast<size_t>(row) * static_cast<size_t>(surface_->pitch),
                    rowBytes, rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * row));
    }
    return Texture::FromPixels(width_, height_, std::move(rgba));
}

bool OffscreenTarget::SavePng(const std::string& path) const {
    if (!surface_) {
        Log::Error(path + ": no picture to save (the offscreen target could not be made)");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width_, height_, 4, surface_->pixels, surface_->pitch)) {
        Log::Error(path + ": cannot write PNG");
        return false;
    }
    return true;
}

}  // namespace engine
