#include "engine/backend/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Extra texel columns and rows in the software renderer's texture copies.
constexpr int kSoftwarePadding = 2;
// Added to every position the software renderer gets: more than a float's rounding error at
// any output size, far less than anything that shows.
constexpr float kSoftwareNudge = 1.0f / 256;

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlPainter::~SdlPainter() {
    if (glowTexture_) {
        SDL_DestroyTexture(glowTexture_);
    }
    for (auto& [uid, cached] : textures_) {
        SDL_DestroyTexture(cached.sdl);
    }
}

void SdlPainter::DrawFrame(const RenderModule& frame) {
    if (frame.cameras().empty()) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    for (const CameraView& camera : frame.cameras()) {
        if (camera.clear == CameraClear::SolidColor) {
            SDL_Color bg = ToSdl(camera.backgroundColor);
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
            SDL_RenderClear(renderer_);
        }
        DrawCamera(frame.drawList(), camera);
        if (camera.bloom) {
            AddBloom(camera.bloomSettings);
        }
    }
    DrawScreenItems(frame.drawList(), frame.screenWidth(), frame.screenHeight());
    ReleaseUnusedTextures();
}

void SdlPainter::DrawCamera(const DrawList& list, const CameraView& camera) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0 || camera.orthographicSize <= 0) {
        return;
    }
    float halfHeight = camera.orthographicSize;
    float halfWidth = halfHeight * static_cast<float>(w) / static_cast<float>(h);
    Mapping map{{camera.position.x - halfWidth, camera.position.y - halfHeight},
                {static_cast<float>(w) / (2 * halfWidth), static_cast<float>(h) / (2 * halfHeight)},
                static_cast<float>(w),
                static_cast<float>(h)};
    DrawItems(list, DrawSpace::World, &camera, map);
}

void SdlPainter::AddBloom(const BloomSettings& settings) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) {
        return;
    }
    framePixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, framePixels_.data(),
                             w * 4) != 0) {
        Log::Error(std::string("bloom: cannot read the picture back: ") + SDL_GetError());
        return;
    }
    bloom_.Build(framePixels_.data(), w, h, w * 4, settings);
    std::pair<int, int> size{bloom_.glowWidth(), bloom_.glowHeight()};
    if (!glowTexture_ || glowSize_ != size) {
        if (glowTexture_) {
            SDL_DestroyTexture(glowTexture_);
        }
        glowTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STREAMING, size.first, size.second);
        if (!glowTexture_) {
            Log::Error(std::string("bloom: cannot make the glow texture: ") + SDL_GetError());
            return;
        }
        glowSize_ = size;
        SDL_SetTextureBlendMode(glowTexture_, SDL_BLENDMODE_ADD);
        SDL_SetTextureScaleMode(glowTexture_, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(glowTexture_, nullptr, bloom_.glow().data(), size.first * 4);
    SDL_RenderCopy(renderer_, glowTexture_, nullptr, nullptr);
}

void SdlPainter::DrawScreenItems(const DrawList& list, int screenWidth, int screenHeight) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return;
    }
    Mapping map{{0, 0},
                {static_cast<float>(w) / static_cast<float>(screenWidth),
                 static_cast<float>(h) / static_cast<float>(screenHeight)},
                static_cast<float>(w),
                static_cast<float>(h)};
    DrawItems(list, DrawSpace::Screen, nullptr, map);
}

void SdlPainter::DrawItems(const DrawList& list, DrawSpace space, const CameraView* camera,
                           const Mapping& map) {
    for (uint32_t index : list.order()) {
        const DrawItem& item = list.items()[index];
        if (item.space != space || (camera && !camera->Sees(item.layer)) || item.indexCount == 0) {
            continue;
        }
        SDL_Texture* texture = item.texture ? TextureFor(*item.texture) : nullptr;
        // Opaque batches skip blending, which the software renderer does at a third of the speed.
        bool blend = texture ? !item.texture->IsOpaque() : false;
        const Vertex* v = list.vertices().data() + item.firstVertex;
        for (uint32_t i = 0; i < item.vertexCount && !blend; ++i) {
            blend = v[i].color.a < 1;
        }
        if (texture != batchTexture_ || blend != batchBlend_) {
            Flush();
            batchTexture_ = texture;
            batchBlend_ = blend;
            if (texture) {
                batchSize_ = {item.texture->width(), item.texture->height()};
            }
        }
        AppendItem(list, item, map);
    }
    Flush();
}

void SdlPainter::AppendItem(const DrawList& list, const DrawItem& item, const Mapping& map) {
    const Texture* texture = batchTexture_ ? item.texture : nullptr;
    TriangleSplitter::Options options;
    options.outputWidth = map.outputWidth;
    options.outputHeight = map.outputHeight;
    if (texture) {
        options.textureWidth = texture->width();
        options.textureHeight = texture->height();
        options.repeat = texture->wrap == TextureWrap::Repeat;
    }
    const Vertex* v = list.vertices().data() + item.firstVertex;
    corners_.clear();
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        Vector2 p{(v[i].position.x - map.origin.x) * map.scale.x,
                  map.outputHeight - (v[i].position.y - map.origin.y) * map.scale.y};
        corners_.push_back({p, v[i].color, v[i].uv});
    }
    splitter_.Append(corners_, list.indices().data() + item.firstIndex, item.indexCount, options,
                     batchVertices_, batchIndices_);
}

void SdlPainter::Flush() {
    if (!batchIndices_.empty()) {
        const SDL_Vertex* vertices = batchVertices_.data();
        size_t vertexCount = batchVertices_.size();
        const int* indices = batchIndices_.data();
        if (software_) {
            unshared_.clear();
            for (int index : batchIndices_) {
                SDL_Vertex v = batchVertices_[static_cast<size_t>(index)];
                v.position.x += kSoftwareNudge;
                v.position.y += kSoftwareNudge;
                unshared_.push_back(v);
            }
            if (batchTexture_) {
                for (size_t t = 0; t + 2 < unshared_.size(); t += 3) {
                    SoftwareTexelCoordinates(&unshared_[t]);
                }
            }
            while (sequence_.size() < unshared_.size()) {
                sequence_.push_back(static_cast<int>(sequence_.size()));
            }
            vertices = unshared_.data();
            vertexCount = unshared_.size();
            indices = sequence_.data();
        }
        SDL_BlendMode mode = batchBlend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (batchTexture_) {
            SDL_SetTextureBlendMode(batchTexture_, mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        }
        if (SDL_RenderGeometry(renderer_, batchTexture_, vertices, static_cast<int>(vertexCount),
                               indices, static_cast<int>(batchIndices_.size())) != 0) {
            Log::Error(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
        }
        ++geometryCalls_;
    }
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

void SdlPainter::SoftwareTexelCoordinates(SDL_Vertex* triangle) const {
    // Per axis: the wanted texel coordinates d (0..size over the image); SDL shows
    // s_min + (s - s_min) * (S - 1) / S for whole-texel vertex values s spanning S, so vertex
    // values spanning one texel more than d does, scaled alike, show d.
    auto adjust = [&](float SDL_FPoint::*axis, int size) {
        const int copySize = size + kSoftwarePadding;
        float d[3];
        for (int i = 0; i < 3; ++i) {
            d[i] = triangle[i].tex_coord.*axis * static_cast<float>(size);
        }
        float lo = std::min({d[0], d[1], d[2]});
        float span = std::max({d[0], d[1], d[2]}) - lo;
        float first = std::round(lo);
        float stretch = span > 1e-4f ? (std::round(span) + 1) / span : 0;
        for (int i = 0; i < 3; ++i) {
            float texel = std::min(first + std::round((d[i] - lo) * stretch),
                                   static_cast<float>(copySize - 1));
            // Half a texel in, so SDL's truncation lands on this texel.
            triangle[i].tex_coord.*axis = (texel + 0.5f) / static_cast<float>(copySize);
        }
    };
    adjust(&SDL_FPoint::x, batchSize_.first);
    adjust(&SDL_FPoint::y, batchSize_.second);
}

void SdlPainter::Upload(SDL_Texture* sdl, const Texture& texture) {
    if (!software_) {
        SDL_UpdateTexture(sdl, nullptr, texture.pixels().data(), texture.width() * 4);
        return;
    }
    // The extra columns and rows hold what lies beyond the edge: the first ones when the
    // texture repeats, the edge ones when it clamps.
    const int w = texture.width();
    const int h = texture.height();
    const int pw = w + kSoftwarePadding;
    const int ph = h + kSoftwarePadding;
    const bool repeat = texture.wrap == TextureWrap::Repeat;
    auto source = [&](int i, int size) {
        return i < size ? i : (repeat ? (i - size) % size : size - 1);
    };
    const uint8_t* src = texture.pixels().data();
    padded_.resize(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4);
    for (int y = 0; y < ph; ++y) {
        int sy = source(y, h);
        for (int x = 0; x < pw; ++x) {
            int sx = source(x, w);
            std::copy_n(
                src + (static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)) *
                          4,
                4,
                &padded_[(static_cast<size_t>(y) * static_cast<size_t>(pw) +
                          static_cast<size_t>(x)) *
                         4]);
        }
    }
    SDL_UpdateTexture(sdl, nullptr, padded_.data(), pw * 4);
}

SDL_Texture* SdlPainter::TextureFor(const Texture& texture) {
    auto it = textures_.find(texture.uid());
    if (it != textures_.end()) {
        CachedTexture& cached = it->second;
        if (cached.version != texture.version()) {
            Upload(cached.sdl, texture);
            cached.version = texture.version();
        }
        return cached.sdl;
    }
    int pad = software_ ? kSoftwarePadding : 0;
    SDL_Texture* sdl =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          texture.width() + pad, texture.height() + pad);
    if (!sdl) {
        Log::Error("cannot make an SDL texture for \"" + texture.name + "\": " + SDL_GetError());
        return nullptr;
    }
    Upload(sdl, texture);
    SDL_SetTextureScaleMode(
        sdl, texture.filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    textures_[texture.uid()] = {texture.weak_from_this(), sdl, texture.version()};
    return sdl;
}

void SdlPainter::ReleaseUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.sdl);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
