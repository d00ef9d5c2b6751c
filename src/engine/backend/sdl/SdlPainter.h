#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>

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
// made on first use and remade when the texture's pixels change. Destroy the painter before
// its SDL_Renderer.
//
// Repeating textures: SDL clamps texture coordinates, so a triangle whose coordinates leave
// 0..1 on a repeating texture is cut along the whole-number lines of its coordinates and each
// piece is drawn with its coordinates shifted into 0..1 (see TriangleSplitter). Items that
// reach past the output's edge are cut to it.
//
// SDL's software renderer needs more care. It takes whole texels at the vertices and, over a
// triangle whose vertices span S texels, shows S - 1 of them; so each triangle's texel
// coordinates are chosen to span one more than wanted, and its texture copies carry two more
// columns and rows (what lies beyond the edge) for that extra reach. And it redraws two
// consecutive triangles that share two vertices and make an upright rectangle as a rectangle
// copy, which rounds differently from the triangles beside it and drops flipped pictures; so
// its triangles never share vertices. And it drops the fraction of every position: a corner
// the splitter worked out a hair short of a whole pixel (where a texture line falls on one)
// would move a whole pixel and fold a thin piece over its neighbours, which shows where they
// blend; so positions are nudged forward by a tiny fraction first.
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
    // SDL textures held for engine textures that are still alive (or were until the last frame).
    size_t cachedTextureCount() const { return textures_.size(); }
    // SDL_RenderGeometry calls made since construction, for tests and benchmarks.
    uint64_t geometryCalls() const { return geometryCalls_; }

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

    void DrawItems(const DrawList& list, DrawSpace space, const CameraView* camera,
                   const Mapping& map);
    void AppendItem(const DrawList& list, const DrawItem& item, const Mapping& map);
    void Flush();
    // Replaces a triangle's 0..1 coordinates by the software renderer's (see above).
    void SoftwareTexelCoordinates(SDL_Vertex* triangle) const;
    void Upload(SDL_Texture* sdl, const Texture& texture);
    void ReleaseUnusedTextures();

    BloomFilter bloom_;
    std::vector<uint8_t> framePixels_;
    SDL_Texture* glowTexture_ = nullptr;
    std::pair<int, int> glowSize_;
    SDL_Renderer* renderer_;
    bool software_ = false;
    TriangleSplitter splitter_;
    std::vector<TriangleSplitter::Corner> corners_;
    std::vector<uint8_t> padded_;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<SDL_Vertex> unshared_;
    std::vector<int> sequence_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchBlend_ = false;
    std::pair<int, int> batchSize_;  // of the batch texture's image, in texels
    uint64_t geometryCalls_ = 0;
};

}  // namespace engine
