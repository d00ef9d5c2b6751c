/*
 * Turns draw lists into pixels on one SDL renderer, by one of two paths picked at construction. On
 * a software renderer, items are rasterized into a picture that BeginSoftware readies and
 * PresentSoftware copies to the output. On other renderers, neighbouring items with the same
 * texture and blending are joined into a batch, which Flush sends through SDL_RenderGeometry. Both
 * paths take their points from corners_, which MapCorners refills for each item, so an item must
 * be finished with before the next is mapped.
 */
#include "engine/backend/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    // When SDL can't describe the renderer this stays false and drawing goes through
    // SDL_RenderGeometry.
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlPainter::~SdlPainter() {
    if (picture_) {
        SDL_DestroyTexture(picture_);
    }
    if (glowTexture_) {
        SDL_DestroyTexture(glowTexture_);
    }
    for (auto& [uid, cached] : textures_) {
        SDL_DestroyTexture(cached.sdl);
    }
}

// Works with the private steps rather than the public wrappers, so the software picture is
// presented once for the whole frame. Cameras draw over one another in their order. A camera's
// bloom comes after its items and takes in what earlier cameras left, while screen items are drawn
// last and so get no glow.
void SdlPainter::DrawFrame(const RenderModule& frame) {
    if (software_ && !BeginSoftware()) {
        return;
    }
    // With no camera nothing else would clear the output, and screen items would pile up over the
    // previous frame.
    if (frame.cameras().empty()) {
        Clear(Color::Black());
    }
    for (const CameraView& camera : frame.cameras()) {
        if (camera.clear == CameraClear::SolidColor) {
            Clear(camera.backgroundColor);
        }
        DrawCameraItems(frame.drawList(), camera);
        if (camera.bloom) {
            Bloom(camera.bloomSettings);
        }
    }
    DrawScreen(frame.drawList(), frame.screenWidth(), frame.screenHeight());
    if (software_) {
        PresentSoftware();
    }
    ReleaseUnusedTextures();
}

// Does not clear first. On the software path the raster keeps its pixels between calls, so
// DrawCamera, AddBloom and DrawScreenItems called in turn build up one picture, each presenting
// the result so far.
void SdlPainter::DrawCamera(const DrawList& list, const CameraView& camera) {
    if (software_ && !BeginSoftware()) {
        return;
    }
    DrawCameraItems(list, camera);
    if (software_) {
        PresentSoftware();
    }
}

void SdlPainter::AddBloom(const BloomSettings& settings) {
    if (software_ && !BeginSoftware()) {
        return;
    }
    Bloom(settings);
    if (software_) {
        PresentSoftware();
    }
}

void SdlPainter::DrawScreenItems(const DrawList& list, int screenWidth, int screenHeight) {
    if (software_ && !BeginSoftware()) {
        return;
    }
    DrawScreen(list, screenWidth, screenHeight);
    if (software_) {
        PresentSoftware();
    }
}

bool SdlPainter::BeginSoftware() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) {
        return false;
    }
    // At an unchanged size the raster is left as it is, with what earlier calls drew.
    if (picture_ && raster_.width() == w && raster_.height() == h) {
        return true;
    }
    if (picture_) {
        SDL_DestroyTexture(picture_);
    }
    picture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    // picture_ is null after a failure, so the next call tries again and the destructor has
    // nothing to free.
    if (!picture_) {
        Log::Error(std::string("cannot make the picture texture: ") + SDL_GetError());
        return false;
    }
    // The picture replaces the output. Blending would let old pixels show through wherever the
    // picture's alpha is below 1.
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    raster_.Resize(w, h);
    // Drawing goes on over what the output shows.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, raster_.pixels().data(),
                             w * 4) != 0) {
        raster_.Clear(Color::Black());
    }
    return true;
}

void SdlPainter::PresentSoftware() {
    SDL_UpdateTexture(picture_, nullptr, raster_.pixels().data(), raster_.width() * 4);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
}

// On the SDL path this acts at once, past the batch. That keeps the order right because DrawItems
// flushes before it returns, so no earlier geometry is still waiting.
void SdlPainter::Clear(Color color) {
    if (software_) {
        raster_.Clear(color);
        return;
    }
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlPainter::DrawCameraItems(const DrawList& list, const CameraView& camera) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A size of zero would give a zero width and height to divide by below.
    if (w <= 0 || h <= 0 || camera.orthographicSize <= 0) {
        return;
    }
    // orthographicSize is half the visible height in world units; the width follows from the
    // output's shape. With size 5 on an 800x600 output, halfWidth is 6.67 and both scales are 60
    // pixels per unit, so the camera's own position lands at (400, 300).
    float halfHeight = camera.orthographicSize;
    float halfWidth = halfHeight * static_cast<float>(w) / static_cast<float>(h);
    Mapping map{{camera.position.x - halfWidth, camera.position.y - halfHeight},
                {static_cast<float>(w) / (2 * halfWidth), static_cast<float>(h) / (2 * halfHeight)},
                static_cast<float>(w),
                static_cast<float>(h)};
    DrawItems(list, DrawSpace::World, &camera, map);
}

void SdlPainter::Bloom(const BloomSettings& settings) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) {
        return;
    }
    // The software path already has the pixels in memory, so the glow is added straight to them
    // and no SDL texture is involved.
    if (software_) {
        bloom_.Build(raster_.pixels().data(), w, h, w * 4, settings);
        raster_.AddStretched(bloom_.glow(), bloom_.glowWidth(), bloom_.glowHeight());
        return;
    }
    // Other renderers hold the picture themselves, so it is read back, filtered on the CPU and
    // drawn over the output as an added texture. The batch must already be flushed, or its items
    // would be missing from what is read.
    framePixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, framePixels_.data(),
                             w * 4) != 0) {
        Log::Error(std::string("bloom: cannot read the picture back: ") + SDL_GetError());
        return;
    }
    bloom_.Build(framePixels_.data(), w, h, w * 4, settings);
    std::pair<int, int> size{bloom_.glowWidth(), bloom_.glowHeight()};
    // The glow texture is kept from frame to frame and remade only when the glow's size changes.
    // If making it fails, the pointer is null and the next call tries again.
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
        // Adding can only brighten the output, and linear scaling smooths the glow as it is
        // stretched to the full size.
        SDL_SetTextureBlendMode(glowTexture_, SDL_BLENDMODE_ADD);
        SDL_SetTextureScaleMode(glowTexture_, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(glowTexture_, nullptr, bloom_.glow().data(), size.first * 4);
    SDL_RenderCopy(renderer_, glowTexture_, nullptr, nullptr);
}

void SdlPainter::DrawScreen(const DrawList& list, int screenWidth, int screenHeight) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return;
    }
    // Screen and output sizes may differ, and each axis scales on its own. From a 1080x1920 screen
    // to a 540x960 output the scale is 0.5, so the point (100, 200) lands at (50, 860), y being
    // flipped.
    Mapping map{{0, 0},
                {static_cast<float>(w) / static_cast<float>(screenWidth),
                 static_cast<float>(h) / static_cast<float>(screenHeight)},
                static_cast<float>(w),
                static_cast<float>(h)};
    DrawItems(list, DrawSpace::Screen, nullptr, map);
}

// Follows the list's sorted order and joins only neighbours into a batch, so what overlaps stays
// in order. A null camera, as for screen items, means no layer test.
void SdlPainter::DrawItems(const DrawList& list, DrawSpace space, const CameraView* camera,
                           const Mapping& map) {
    for (uint32_t index : list.order()) {
        const DrawItem& item = list.items()[index];
        if (item.space != space || (camera && !camera->Sees(item.layer)) || item.indexCount == 0) {
            continue;
        }
        if (software_) {
            MapCorners(list, item, map);
            raster_.DrawTriangles(corners_.data(), corners_.size(),
                                  list.indices().data() + item.firstIndex, item.indexCount,
                                  item.texture);
            continue;
        }
        // Null also when SDL could not make the texture; the item is then drawn as plain colour.
        SDL_Texture* texture = item.texture ? TextureFor(*item.texture) : nullptr;
        // Opaque textured batches skip blending. Plain colour always blends: under llvmpipe
        // that holds about 2 MB less than drawing opaque plain colour without blending, for
        // the same bytes (over an alpha of 1 blending changes nothing).
        bool blend = !texture || !item.texture->IsOpaque();
        const Vertex* v = list.vertices().data() + item.firstVertex;
        // One vertex with alpha below 1 makes the whole item blend, even on an opaque texture. The
        // loop ends at the first one found.
        for (uint32_t i = 0; i < item.vertexCount && !blend; ++i) {
            blend = v[i].color.a < 1;
        }
        MapCorners(list, item, map);
        // Items wholly outside the output (the store's other figures) need not reach the
        // driver, which would only clip them away.
        if (OutsideOutput(map)) {
            continue;
        }
        // Flush sends the batch with the old texture and blending, so it must run before the new
        // ones are stored.
        if (texture != batchTexture_ || blend != batchBlend_) {
            Flush();
            batchTexture_ = texture;
            batchBlend_ = blend;
        }
        AppendItem(list, item, map);
    }
    // The last batch has no following item to push it out.
    Flush();
}

// Corners keep the item's vertex order, because its indices are passed on unchanged beside them.
// World and screen y grow upward and output y grows downward, hence the subtraction from the
// height.
void SdlPainter::MapCorners(const DrawList& list, const DrawItem& item, const Mapping& map) {
    const Vertex* v = list.vertices().data() + item.firstVertex;
    corners_.clear();
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        Vector2 p{(v[i].position.x - map.origin.x) * map.scale.x,
                  map.outputHeight - (v[i].position.y - map.origin.y) * map.scale.y};
        corners_.push_back({p, v[i].color, v[i].uv});
    }
}

bool SdlPainter::OutsideOutput(const Mapping& map) const {
    if (corners_.empty()) {
        return true;
    }
    // Compares the bounding box of the corners, not the triangles, so an item may pass the test
    // and still show nothing. A box that only touches an edge counts as inside.
    Vector2 low = corners_[0].position;
    Vector2 high = low;
    for (const TriangleSplitter::Corner& c : corners_) {
        low = {std::min(low.x, c.position.x), std::min(low.y, c.position.y)};
        high = {std::max(high.x, c.position.x), std::max(high.y, c.position.y)};
    }
    return high.x < 0 || high.y < 0 || low.x > map.outputWidth || low.y > map.outputHeight;
}

void SdlPainter::AppendItem(const DrawList& list, const DrawItem& item, const Mapping& map) {
    // Asks the batch, not the item: when SDL has no texture for it, the item is split as plain
    // colour, without texture size or repeat.
    const Texture* texture = batchTexture_ ? item.texture : nullptr;
    TriangleSplitter::Options options;
    options.outputWidth = map.outputWidth;
    options.outputHeight = map.outputHeight;
    if (texture) {
        options.textureWidth = texture->width();
        options.textureHeight = texture->height();
        options.repeat = texture->wrap == TextureWrap::Repeat;
    }
    splitter_.Append(corners_, list.indices().data() + item.firstIndex, item.indexCount, options,
                     batchVertices_, batchIndices_);
}

// Safe to call with an empty batch, which sends and counts nothing. SDL_RenderGeometry takes its
// blend mode from the texture when there is one and from the renderer's draw state otherwise, so
// the mode is set on whichever applies.
void SdlPainter::Flush() {
    if (!batchIndices_.empty()) {
        const SDL_Vertex* vertices = batchVertices_.data();
        size_t vertexCount = batchVertices_.size();
        const int* indices = batchIndices_.data();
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
    // No pointer is kept past the batch, as ReleaseUnusedTextures may destroy the texture before
    // the next one starts.
    batchTexture_ = nullptr;
}

void SdlPainter::Upload(SDL_Texture* sdl, const Texture& texture, uint64_t uploadedVersion) {
    // Only the changed rows go to the GPU: a glyph added to a large atlas page sends its own
    // rows, not the page. Whole rows keep the pitch equal to the row, so SDL copies nothing.
    Texture::RowSpan rows = texture.RowsChangedSince(uploadedVersion);
    if (rows.first == rows.end) {
        return;
    }
    const int width = texture.width();
    const size_t pitch = static_cast<size_t>(width) * 4;
    if (texture.format() == TextureFormat::Rgba) {
        UpdateRows(sdl, texture, rows.first, rows.end,
                   texture.pixels().data() + pitch * static_cast<size_t>(rows.first));
        return;
    }
    // SDL's renderers take no one-channel format, so alpha rows go as white RGBA, a few
    // rows at a time through a small buffer.
    const int rowsAtOnce = std::max(1, kUploadBufferBytes / static_cast<int>(pitch));
    uploadBuffer_.resize(pitch * static_cast<size_t>(std::min(rowsAtOnce, rows.end - rows.first)));
    for (int first = rows.first; first < rows.end; first += rowsAtOnce) {
        const int end = std::min(first + rowsAtOnce, rows.end);
        // The source has one byte per pixel, so its rows are width bytes apart, not pitch.
        const uint8_t* alpha =
            texture.pixels().data() + static_cast<size_t>(first) * static_cast<size_t>(width);
        const size_t count = static_cast<size_t>(end - first) * static_cast<size_t>(width);
        for (size_t i = 0; i < count; ++i) {
            uint8_t* to = &uploadBuffer_[i * 4];
            // White leaves the colour to the vertices; the texture adds only its alpha.
            to[0] = to[1] = to[2] = 255;
            to[3] = alpha[i];
        }
        UpdateRows(sdl, texture, first, end, uploadBuffer_.data());
    }
}

void SdlPainter::UpdateRows(SDL_Texture* sdl, const Texture& texture, int first, int end,
                            const uint8_t* rgba) {
    const int pitch = texture.width() * 4;
    const SDL_Rect rect{0, first, texture.width(), end - first};
    if (SDL_UpdateTexture(sdl, &rect, rgba, pitch) != 0) {
        Log::Error("cannot update the SDL texture for \"" + texture.name + "\": " + SDL_GetError());
        return;
    }
    // Counts only rows SDL accepted.
    uploadedBytes_ += static_cast<uint64_t>(pitch) * static_cast<uint64_t>(rect.h);
}

// Finds textures by uid and compares versions, so an unchanged texture costs one lookup. A failure
// is not cached: the next use tries, and logs, again.
SDL_Texture* SdlPainter::TextureFor(const Texture& texture) {
    auto it = textures_.find(texture.uid());
    if (it != textures_.end()) {
        CachedTexture& cached = it->second;
        if (cached.version != texture.version()) {
            Upload(cached.sdl, texture, cached.version);
            cached.version = texture.version();
        }
        return cached.sdl;
    }
    SDL_Texture* sdl =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          texture.width(), texture.height());
    if (!sdl) {
        Log::Error("cannot make an SDL texture for \"" + texture.name + "\": " + SDL_GetError());
        return nullptr;
    }
    Upload(sdl, texture, 0);
    SDL_SetTextureScaleMode(
        sdl, texture.filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // The weak reference lets the engine texture die while it is cached. The texture must be owned
    // by a shared_ptr, or the entry counts as expired and goes at the end of the frame.
    textures_[texture.uid()] = {texture.weak_from_this(), sdl, texture.version()};
    return sdl;
}

// Runs at the end of DrawFrame, after the last batch is sent, so nothing still to be drawn uses a
// texture destroyed here.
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
