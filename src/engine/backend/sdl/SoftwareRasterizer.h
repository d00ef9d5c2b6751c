#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/TriangleSplitter.h"
#include "engine/core/Math.h"

namespace engine {

class Texture;

// Draws triangles into an RGBA picture in memory the way a graphics card does, for painters
// without one (the offscreen target, a window on SDL's software renderer):
//  - pixels are sampled at their centres, and an edge shared by two triangles gives each
//    pixel on it to exactly one of them, so meshes show no cracks and blend nothing twice;
//  - colours and texture coordinates are interpolated across each triangle from its corners,
//    so a texture runs on across internal edges without a step;
//  - a repeating texture wraps per pixel, so tiles meet without seams;
//  - linear textures are filtered bilinearly and, where drawn smaller than they are, from
//    mipmaps (each level averaging the one above, blended between the two nearest levels),
//    so a large disc drawn small keeps a smooth edge and a tiled ground seen from afar shows
//    no grid of aliased texels.
// Blending is "over", as SDL's blend mode: out = src * a + dst * (1 - a); alpha alike.
class SoftwareRasterizer {
public:
    using Corner = TriangleSplitter::Corner;  // position in output pixels, y down; uv v up

    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA bytes, rows top to bottom, width * 4 bytes a row.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    void Clear(Color color);
    // Draws the triangles (three indices each into `corners`; a triangle with one out of
    // range is left out), the texture modulated by the corner colours; no texture draws the
    // colours alone.
    void DrawTriangles(const Corner* corners, size_t cornerCount, const int* indices,
                       size_t indexCount, const Texture* texture);
    // Adds an image (RGBA, rows top to bottom) stretched over the whole picture, its colour
    // weighted by its alpha, as an additive glow.
    void AddStretched(const std::vector<uint8_t>& rgba, int imageWidth, int imageHeight);
    // Mipmap sets held for textures that are still alive; dead ones go at the next Clear.
    size_t cachedTextureCount() const { return textures_.size(); }

private:
    // A texture's levels, premultiplied by alpha so filtering does not darken edges.
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<float> rgba;
    };
    struct Mipmaps {
        std::weak_ptr<const Texture> owner;
        uint64_t version = 0;
        std::vector<Level> levels;
        bool linear = true;
        bool repeat = true;
    };
    struct Sampler;

    const Mipmaps& MipmapsFor(const Texture& texture);
    void DrawTriangle(const Corner& a, const Corner& b, const Corner& c, const Mipmaps* mipmaps);
    void ReleaseDeadTextures();

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, Mipmaps> textures_;
};

}  // namespace engine
