#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl/SoftwareRasterizer.h"
#include "engine/backend/sdl/TriangleSplitter.h"
#include "engine/render/BloomFilter.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"

namespace engine {

class RenderModule;
class Texture;

// Draws draw lists onto one SDL_Renderer with SDL_RenderGeometry: a window's renderer or an
// offscreen software one. It keeps an SDL texture per engine texture for that renderer,
// made on first use and sent the rows that changed when the texture's pixels change. Destroy the
// painter before its SDL_Renderer.
//
// Repeating textures: SDL clamps texture coordinates, so a triangle whose coordinates leave
// 0..1 on a repeating texture is cut along the whole-number lines of its coordinates and each
// piece is drawn with its coordinates shifted into 0..1 (see TriangleSplitter). Items that
// reach past the output's edge are cut to it.
//
// SDL's software renderer is not used for drawing: it takes whole texels at the corners of
// every triangle (so a texture steps along internal edges and at every tile of a cut repeat)
// and never filters. On a software renderer the painter draws each frame itself with a
// SoftwareRasterizer and hands SDL the finished picture.
class SdlPainter final : public Painter {
public:
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    void DrawFrame(const RenderModule& frame) override;
    // The sorted list's world items on the camera's layers, mapped to the whole output.
    void DrawCamera(const DrawList& list, const CameraView& camera);
    // Adds the bloom glow of what is on the output now, stretched over the whole output.
    void AddBloom(const BloomSettings& settings);
    // The sorted list's screen items, mapped from a screen of the given size to the output.
    void DrawScreenItems(const DrawList& list, int screenWidth, int screenHeight);

    // The SDL texture for `texture` on this renderer; null if SDL cannot make it.
    SDL_Texture* TextureFor(const Texture& texture);
    // Textures held for engine textures that are still alive (or were until the last frame).
    size_t cachedTextureCount() const {
        return software_ ? raster_.cachedTextureCount() : textures_.size();
    }
    // SDL_RenderGeometry calls made since construction, for tests and benchmarks.
    uint64_t geometryCalls() const { return geometryCalls_; }
    // Texture bytes sent to SDL since construction.
    uint64_t uploadedBytes() const { return uploadedBytes_; }

private:
    struct CachedTexture {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* sdl = nullptr;
        uint64_t version = 0;
    };
    // Maps a point to output pixels: out = (p - origin) * scale, with y flipped.
    struct Mapping {
        Vector2 origin;
        Vector2 scale;
        float outputWidth;
        float outputHeight;
    };

    void Clear(Color color);
    void DrawCameraItems(const DrawList& list, const CameraView& camera);
    void Bloom(const BloomSettings& settings);
    void DrawScreen(const DrawList& list, int screenWidth, int screenHeight);
    void DrawItems(const DrawList& list, DrawSpace space, const CameraView* camera,
                   const Mapping& map);
    // The item's corners mapped to output pixels, in corners_.
    void MapCorners(const DrawList& list, const DrawItem& item, const Mapping& map);
    // Whether the corners MapCorners made lie wholly outside the output.
    bool OutsideOutput(const Mapping& map) const;
    // Adds the item, its corners made by MapCorners, to the batch.
    void AppendItem(const DrawList& list, const DrawItem& item, const Mapping& map);
    void Flush();
    // Software renderer: readies the picture for drawing at the output's size (taking what is
    // on the output when the size changed), and hands the finished picture to SDL.
    bool BeginSoftware();
    void PresentSoftware();
    // Sends the texture's rows changed after `uploadedVersion` (0: all of them).
    void Upload(SDL_Texture* sdl, const Texture& texture, uint64_t uploadedVersion);
    // Sends rows [first, end) from `rgba`, whose rows are the texture's width apart.
    void UpdateRows(SDL_Texture* sdl, const Texture& texture, int first, int end,
                    const uint8_t* rgba);
    void ReleaseUnusedTextures();

    BloomFilter bloom_;
    std::vector<uint8_t> framePixels_;
    SDL_Texture* glowTexture_ = nullptr;
    std::pair<int, int> glowSize_;
    SDL_Renderer* renderer_;
    bool software_ = false;
    TriangleSplitter splitter_;
    std::vector<TriangleSplitter::Corner> corners_;
    SoftwareRasterizer raster_;
    SDL_Texture* picture_ = nullptr;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchBlend_ = false;
    // Alpha textures' rows widened to RGBA on their way to SDL.
    static constexpr int kUploadBufferBytes = 64 * 1024;
    std::vector<uint8_t> uploadBuffer_;
    uint64_t geometryCalls_ = 0;
    uint64_t uploadedBytes_ = 0;
};

}  // namespace engine
