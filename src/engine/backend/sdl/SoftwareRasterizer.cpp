/*
 * Turns indexed triangles into blended pixels on the CPU. Resize sets the buffer's size and Clear
 * fills it, also dropping cached levels of textures that have died. DrawTriangles looks up the
 * texture's levels once through the cache, then hands each valid index triple to DrawTriangle,
 * which finds the covered pixels with three edge functions, reuses those values as interpolation
 * weights, samples the texture and blends. Colours stay premultiplied floats from the corners and
 * texels through to the final bytes. AddStretched is a separate pass that adds light over what has
 * already been drawn.
 */
#include "engine/backend/sdl/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// Holds a colour already multiplied by its alpha, so filtering, interpolation and tinting can work
// on each channel alone. Values may leave 0 to 1 on the way; RasterByte clamps them at the end.
struct RasterRgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

RasterRgba PremultipliedRgba(Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to
// 255. The clamp comes first so the cast cannot leave a byte's range.
uint8_t RasterByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Twice the signed area of (a, b, p), times `sign`. Worked out with the edge's endpoints in
// one fixed order whichever triangle asks, so two triangles sharing an edge get exactly
// opposite values at every pixel.
struct RasterEdge {
    Vector2 from;
    Vector2 delta;
    float sign = 1;

    RasterEdge(Vector2 a, Vector2 b, float orientation) {
        // Orders the endpoints by x, then by y. Edge (a, b) and edge (b, a) therefore store the
        // same from and delta and differ in sign alone, which makes their rounding identical.
        bool swapped = b.x < a.x || (b.x == a.x && b.y < a.y);
        from = swapped ? b : a;
        Vector2 to = swapped ? a : b;
        delta = to - from;
        sign = swapped ? -orientation : orientation;
    }
    // With orientation set to the triangle's own sign, the result is positive inside whichever way
    // round the corners go.
    float At(float px, float py) const {
        return ((px - from.x) * delta.y - (py - from.y) * delta.x) * sign;
    }
    // Narrows [lo, hi] to the x where the value may be >= 0 on the row at `py` (a pixel of
    // slack either side; the pixels are tested exactly).
    void Narrow(float py, float& lo, float& hi) const {
        // value(x) = (x - from.x) * k - c, with k = delta.y * sign.
        float k = delta.y * sign;
        float c = (py - from.y) * delta.x * sign;
        // A horizontal edge has the same value, -c, along the whole row. A positive c puts the row
        // outside, so the range is emptied; c == 0 leaves it alone, because the ownership test
        // decides pixels lying on the edge.
        if (k == 0) {
            if (c > 0) {
                hi = lo - 1;
            }
            return;
        }
        // The value crosses zero here. With k > 0 the inside lies to the right, so the low end
        // rises; with k < 0 it lies to the left, so the high end falls.
        float x = from.x + c / k;
        if (k > 0) {
            lo = std::max(lo, x - 1);
        } else {
            hi = std::min(hi, x + 1);
        }
    }
};

}  // namespace

// Reads one texture's levels at a level of detail chosen once per triangle.
struct SoftwareRasterizer::Sampler {
    // Refers to the cached entry, as do the level pointers below, so a sampler must not outlive
    // that entry or a rebuild of its levels.
    const Mipmaps& mipmaps;
    const Level* fine = nullptr;
    const Level* coarse = nullptr;
    float coarseWeight = 0;
    // Whole tiles taken off the triangle's coordinates, so far-repeated coordinates keep
    // their precision.
    Vector2 shift;

    Sampler(const Mipmaps& m, float texelsPerPixel) : mipmaps(m) {
        const int last = static_cast<int>(m.levels.size()) - 1;
        // Each level halves the size, so the base-2 logarithm of the shrink factor is the level
        // wanted. At 6 texels per pixel it is about 2.58: level 2 is blended with level 3 at
        // weight 0.58. Magnified or unfiltered textures stay at level 0.
        float detail = m.linear && texelsPerPixel > 1 ? std::log2(texelsPerPixel) : 0;
        int level = std::min(static_cast<int>(detail), last);
        fine = &m.levels[static_cast<size_t>(level)];
        // At the smallest level there is nothing coarser to blend with, so coarse stays null and
        // Sample uses the fine level alone.
        if (level < last) {
            coarse = &m.levels[static_cast<size_t>(level) + 1];
            coarseWeight = detail - static_cast<float>(level);
        }
    }

    static int Wrap(int i, int size, bool repeat) {
        if (repeat) {
            // The remainder of a negative number is negative or zero in C++, so size is added
            // back: -1 in a width of 4 becomes 3, the last texel.
            i %= size;
            return i < 0 ? i + size : i;
        }
        return std::clamp(i, 0, size - 1);
    }

    RasterRgba Texel(const Level& level, int x, int y) const {
        const float* t = &level.rgba[(static_cast<size_t>(y) * static_cast<size_t>(level.width) +
                                      static_cast<size_t>(x)) *
                                     4];
        return {t[0], t[1], t[2], t[3]};
    }

    RasterRgba SampleLevel(const Level& level, float u, float v) const {
        const float fx = u * static_cast<float>(level.width);
        // v runs upwards while rows are stored from the top, so v = 1 lands on row 0.
        const float fy = (1 - v) * static_cast<float>(level.height);
        if (!mipmaps.linear) {
            int x = Wrap(static_cast<int>(std::floor(fx)), level.width, mipmaps.repeat);
            int y = Wrap(static_cast<int>(std::floor(fy)), level.height, mipmaps.repeat);
            return Texel(level, x, y);
        }
        // Texel centres sit at half positions, hence the shift before splitting into a whole index
        // and a fraction. In a width of 4, u = 0.5 gives fx = 2 and sx = 1.5, an even mix of
        // texels 1 and 2.
        const float sx = fx - 0.5f;
        const float sy = fy - 0.5f;
        const float x0f = std::floor(sx);
        const float y0f = std::floor(sy);
        const float ax = sx - x0f;
        const float ay = sy - y0f;
        const int x0 = Wrap(static_cast<int>(x0f), level.width, mipmaps.repeat);
        const int y0 = Wrap(static_cast<int>(y0f), level.height, mipmaps.repeat);
        // The neighbour is taken from the unwrapped index and then wrapped itself. At u = 0 in a
        // repeating width of 4, the pair is -1 and 0, that is texels 3 and 0, so filtering runs
        // across the tile border.
        const int x1 = Wrap(static_cast<int>(x0f) + 1, level.width, mipmaps.repeat);
        const int y1 = Wrap(static_cast<int>(y0f) + 1, level.height, mipmaps.repeat);
        RasterRgba t00 = Texel(level, x0, y0);
        RasterRgba t10 = Texel(level, x1, y0);
        RasterRgba t01 = Texel(level, x0, y1);
        RasterRgba t11 = Texel(level, x1, y1);
        auto mix = [&](float RasterRgba::*c) {
            float top = t00.*c + (t10.*c - t00.*c) * ax;
            float bottom = t01.*c + (t11.*c - t01.*c) * ax;
            return top + (bottom - top) * ay;
        };
        return {mix(&RasterRgba::r), mix(&RasterRgba::g), mix(&RasterRgba::b), mix(&RasterRgba::a)};
    }

    RasterRgba Sample(float u, float v) const {
        u -= shift.x;
        v -= shift.y;
        RasterRgba s = SampleLevel(*fine, u, v);
        if (coarse && coarseWeight > 0) {
            RasterRgba c = SampleLevel(*coarse, u, v);
            const float w = coarseWeight;
            s = {s.r + (c.r - s.r) * w, s.g + (c.g - s.g) * w, s.b + (c.b - s.b) * w,
                 s.a + (c.a - s.a) * w};
        }
        return s;
    }
};

// Negative sizes become 0, which leaves an empty buffer. Bytes that were there keep their flat
// positions, so after a change of width the old picture no longer lines up in rows until Clear
// fills it.
void SoftwareRasterizer::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
}

// Writes the colour's channels as given, without multiplying them by alpha.
void SoftwareRasterizer::Clear(Color color) {
    const uint8_t bytes[4] = {RasterByte(color.r), RasterByte(color.g), RasterByte(color.b),
                              RasterByte(color.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        std::copy_n(bytes, 4, &pixels_[i]);
    }
    ReleaseDeadTextures();
}

void SoftwareRasterizer::ReleaseDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Erasing returns the next valid iterator, so the loop advances by exactly one entry in
        // either case.
        it = it->second.owner.expired() ? textures_.erase(it) : std::next(it);
    }
}

// Returns the levels for a texture, rebuilding them when its version has changed. The reference
// points into the map, where inserting other textures does not move it; it lasts until the entry
// is erased, which happens in Clear.
const SoftwareRasterizer::Mipmaps& SoftwareRasterizer::MipmapsFor(const Texture& texture) {
    Mipmaps& m = textures_[texture.uid()];
    m.linear = texture.filter == TextureFilter::Linear;
    // Read on every call, ahead of the version test, so a changed wrap mode takes effect without
    // rebuilding the levels.
    m.repeat = texture.wrap == TextureWrap::Repeat;
    // A new entry has version 0 and no levels. The second check keeps it from passing as up to
    // date for a texture whose version is also 0.
    if (m.version == texture.version() && !m.levels.empty()) {
        return m;
    }
    // Held weakly so that the cache does not keep the texture alive; ReleaseDeadTextures relies on
    // this pointer expiring.
    m.owner = texture.weak_from_this();
    m.version = texture.version();
    m.levels.clear();
    Level base{texture.width(), texture.height(), {}};
    const std::vector<uint8_t>& pixels = texture.pixels();
    if (texture.format() == TextureFormat::Alpha) {
        // White at alpha a, premultiplied: every channel is a.
        base.rgba.resize(pixels.size() * 4);
        for (size_t i = 0; i < pixels.size(); ++i) {
            const float a = static_cast<float>(pixels[i]) / 255.0f;
            std::fill_n(&base.rgba[i * 4], 4, a);
        }
    } else {
        base.rgba.resize(pixels.size());
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            const float a = static_cast<float>(pixels[i + 3]) / 255.0f;
            for (size_t c = 0; c < 3; ++c) {
                base.rgba[i + c] = static_cast<float>(pixels[i + c]) / 255.0f * a;
            }
            base.rgba[i + 3] = a;
        }
    }
    m.levels.push_back(std::move(base));
    // Each level halves the one above (an odd size keeps its last texel's column or row in
    // the average of the one before), down to a single texel.
    while (m.linear && (m.levels.back().width > 1 || m.levels.back().height > 1)) {
        // Points into the vector that the push_back at the end of this pass may reallocate, so it
        // is taken afresh each round and not used after that call.
        const Level& above = m.levels.back();
        Level next{std::max(above.width / 2, 1), std::max(above.height / 2, 1), {}};
        next.rgba.assign(static_cast<size_t>(next.width) * static_cast<size_t>(next.height) * 4, 0);
        for (int y = 0; y < above.height; ++y) {
            // The clamp folds an odd last row into the row before it. With 5 rows halved to 2,
            // rows 0 and 1 go to row 0, and rows 2, 3 and 4 go to row 1.
            const int ny = std::min(y / 2, next.height - 1);
            for (int x = 0; x < above.width; ++x) {
                const int nx = std::min(x / 2, next.width - 1);
                const float* from =
                    &above.rgba[(static_cast<size_t>(y) * static_cast<size_t>(above.width) +
                                 static_cast<size_t>(x)) *
                                4];
                float* to = &next.rgba[(static_cast<size_t>(ny) * static_cast<size_t>(next.width) +
                                        static_cast<size_t>(nx)) *
                                       4];
                for (int c = 0; c < 4; ++c) {
                    to[c] += from[c];
                }
            }
        }
        // Every texel of `next` gathered the same number of texels above it but at odd edges.
        std::vector<float> counts(
            static_cast<size_t>(next.width) * static_cast<size_t>(next.height), 0);
        for (int y = 0; y < above.height; ++y) {
            for (int x = 0; x < above.width; ++x) {
                const int ny = std::min(y / 2, next.height - 1);
                const int nx = std::min(x / 2, next.width - 1);
                // Counts the contributors so that the sums become true averages at odd sizes too:
                // a 5 by 4 level halves to 2 by 2, with 4 texels behind each left one and 6 behind
                // each right one.
                counts[static_cast<size_t>(ny) * static_cast<size_t>(next.width) +
                       static_cast<size_t>(nx)] += 1;
            }
        }
        for (size_t i = 0; i < counts.size(); ++i) {
            for (size_t c = 0; c < 4; ++c) {
                next.rgba[i * 4 + c] /= counts[i];
            }
        }
        m.levels.push_back(std::move(next));
    }
    return m;
}

void SoftwareRasterizer::DrawTriangles(const Corner* corners, size_t cornerCount,
                                       const int* indices, size_t indexCount,
                                       const Texture* texture) {
    // A texture with no width or height is treated as no texture, since there would be no texel to
    // sample and wrapping needs a size of at least 1.
    const Mipmaps* mipmaps =
        texture && texture->width() > 0 && texture->height() > 0 ? &MipmapsFor(*texture) : nullptr;
    auto inRange = [&](int index) {
        return index >= 0 && static_cast<size_t>(index) < cornerCount;
    };
    // One or two indices left over at the end form no triangle and are ignored.
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        if (!inRange(indices[i]) || !inRange(indices[i + 1]) || !inRange(indices[i + 2])) {
            continue;
        }
        DrawTriangle(corners[indices[i]], corners[indices[i + 1]], corners[indices[i + 2]],
                     mipmaps);
    }
}

void SoftwareRasterizer::DrawTriangle(const Corner& a, const Corner& b, const Corner& c,
                                      const Mipmaps* mipmaps) {
    const Vector2 p0 = a.position;
    const Vector2 p1 = b.position;
    const Vector2 p2 = c.position;
    // Twice the signed area; the sign says which way round the corners go.
    const float area = RasterEdge(p0, p1, 1).At(p2.x, p2.y);
    // Written as a negated comparison so that a NaN area is rejected along with degenerate
    // triangles. What passes can safely be divided by below.
    if (!(std::fabs(area) > 1e-12f) || !std::isfinite(area)) {
        return;
    }
    const float sign = area > 0 ? 1.0f : -1.0f;
    const float inverseArea = 1.0f / std::fabs(area);
    const float minX = std::min({p0.x, p1.x, p2.x});
    const float maxX = std::max({p0.x, p1.x, p2.x});
    const float minY = std::min({p0.y, p1.y, p2.y});
    const float maxY = std::max({p0.y, p1.y, p2.y});
    // Pixels whose centres may lie inside.
    const int x0 = std::max(static_cast<int>(std::ceil(std::max(minX, -1.0f) - 0.5f)), 0);
    const int x1 = std::min(static_cast<int>(std::floor(std::min(maxX, 1e9f) - 0.5f)), width_ - 1);
    const int y0 = std::max(static_cast<int>(std::ceil(std::max(minY, -1.0f) - 0.5f)), 0);
    const int y1 = std::min(static_cast<int>(std::floor(std::min(maxY, 1e9f) - 0.5f)), height_ - 1);
    // Also leaves here when the picture is empty, because x1 or y1 is then -1.
    if (x0 > x1 || y0 > y1) {
        return;
    }
    // A pixel centre exactly on an edge belongs to the triangle on the edge's one side only
    // (the triangle that has the edge pointing one fixed way after orienting both alike).
    auto owns = [&](Vector2 from, Vector2 to) {
        float dx = (to.x - from.x) * sign;
        float dy = (to.y - from.y) * sign;
        return dy > 0 || (dy == 0 && dx < 0);
    };
    const bool own0 = owns(p1, p2);
    const bool own1 = owns(p2, p0);
    const bool own2 = owns(p0, p1);

    const RasterRgba c0 = PremultipliedRgba(a.color);
    const RasterRgba c1 = PremultipliedRgba(b.color);
    const RasterRgba c2 = PremultipliedRgba(c.color);
    // Equal corners skip the interpolation. This also keeps an opaque triangle at exactly alpha 1,
    // where weights summing to slightly less than 1 through rounding would miss the opaque path
    // below.
    const bool flat = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g &&
                      c0.b == c1.b && c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;

    std::optional<Sampler> sampler;
    if (mipmaps) {
        // Texels per output pixel along the steeper of the two screen axes.
        const Level& base = mipmaps->levels.front();
        const float tw = static_cast<float>(base.width);
        const float th = static_cast<float>(base.height);
        const Vector2 e1 = p1 - p0;
        const Vector2 e2 = p2 - p0;
        const Vector2 t1 = {(b.uv.x - a.uv.x) * tw, (b.uv.y - a.uv.y) * th};
        const Vector2 t2 = {(c.uv.x - a.uv.x) * tw, (c.uv.y - a.uv.y) * th};
        // Solves for how texel coordinates change per pixel in x and y, from two triangle sides
        // and their texel differences. A 64-texel texture spread over 16 pixels gives 4 texels per
        // pixel, so level 2.
        const float det = e1.x * e2.y - e2.x * e1.y;
        const Vector2 perX = {(t1.x * e2.y - t2.x * e1.y) / det, (t1.y * e2.y - t2.y * e1.y) / det};
        const Vector2 perY = {(t2.x * e1.x - t1.x * e2.x) / det, (t2.y * e1.x - t1.y * e2.x) / det};
        const float texelsPerPixel = std::max(perX.Length(), perY.Length());
        // A rate that is not finite falls back to 1, which selects the full-size level.
        sampler.emplace(*mipmaps, std::isfinite(texelsPerPixel) ? texelsPerPixel : 1.0f);
        if (mipmaps->repeat) {
            // Coordinates from 100.25 to 101.5 become 0.25 to 1.5. Taking off whole tiles changes
            // nothing when repeating, but would move clamped coordinates, so other textures keep a
            // zero shift.
            sampler->shift = {std::floor(std::min({a.uv.x, b.uv.x, c.uv.x})),
                              std::floor(std::min({a.uv.y, b.uv.y, c.uv.y}))};
        }
    }

    // Each edge lies opposite the corner with the same number, so its value serves as that
    // corner's weight; own0 to own2 follow the same order.
    const RasterEdge e0(p1, p2, sign);
    const RasterEdge e1(p2, p0, sign);
    const RasterEdge e2(p0, p1, sign);
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // The pixel centres x + 0.5 in the row that may be inside.
        float lo = static_cast<float>(x0) + 0.5f;
        float hi = static_cast<float>(x1) + 0.5f;
        e0.Narrow(py, lo, hi);
        e1.Narrow(py, lo, hi);
        e2.Narrow(py, lo, hi);
        // lo can only have risen from the box's left end and hi only fallen from its right end, so
        // once this holds the casts below stay within range.
        if (!(lo <= hi)) {
            continue;
        }
        const int first = std::max(x0, static_cast<int>(std::floor(lo - 0.5f)));
        const int last = std::min(x1, static_cast<int>(std::ceil(hi - 0.5f)));
        uint8_t* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) * 4];
        for (int x = first; x <= last; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            // Each weight is the area of the part opposite its corner, positive inside.
            const float w0 = e0.At(px, py);
            const float w1 = e1.At(px, py);
            const float w2 = e2.At(px, py);
            // Strictly negative means outside. An exact zero lies on an edge and counts just for
            // the side that owns it, so neighbouring triangles do not both blend the pixel.
            if (w0 < 0 || w1 < 0 || w2 < 0 || (w0 == 0 && !own0) || (w1 == 0 && !own1) ||
                (w2 == 0 && !own2)) {
                continue;
            }
            // The three areas add up to the whole triangle's, so dividing by it gives weights that
            // sum to 1, up to rounding.
            const float b0 = w0 * inverseArea;
            const float b1 = w1 * inverseArea;
            const float b2 = w2 * inverseArea;
            RasterRgba s = flat ? c0
                                : RasterRgba{c0.r * b0 + c1.r * b1 + c2.r * b2,
                                             c0.g * b0 + c1.g * b1 + c2.g * b2,
                                             c0.b * b0 + c1.b * b1 + c2.b * b2,
                                             c0.a * b0 + c1.a * b1 + c2.a * b2};
            if (sampler) {
                const float u = a.uv.x * b0 + b.uv.x * b1 + c.uv.x * b2;
                const float v = a.uv.y * b0 + b.uv.y * b1 + c.uv.y * b2;
                // Both premultiplied: their product is the texel tinted by the colour.
                const RasterRgba t = sampler->Sample(u, v);
                s = {t.r * s.r, t.g * s.g, t.b * s.b, t.a * s.a};
            }
            uint8_t* out = row + static_cast<size_t>(x) * 4;
            // An opaque result replaces the pixel without reading what was there.
            if (s.a >= 1.0f) {
                out[0] = RasterByte(s.r);
                out[1] = RasterByte(s.g);
                out[2] = RasterByte(s.b);
                out[3] = 255;
                continue;
            }
            if (s.a <= 0) {
                continue;
            }
            // The source is already multiplied by alpha, so just the destination is scaled. White
            // at alpha 0.5 over opaque black gives 0.5 + 0 * 0.5, byte 128, and alpha 0.5 + 1 *
            // 0.5, byte 255.
            const float keep = 1 - s.a;
            out[0] = RasterByte(s.r + static_cast<float>(out[0]) / 255.0f * keep);
            out[1] = RasterByte(s.g + static_cast<float>(out[1]) / 255.0f * keep);
            out[2] = RasterByte(s.b + static_cast<float>(out[2]) / 255.0f * keep);
            out[3] = RasterByte(s.a + static_cast<float>(out[3]) / 255.0f * keep);
        }
    }
}

void SoftwareRasterizer::AddStretched(const std::vector<uint8_t>& rgba, int imageWidth,
                                      int imageHeight) {
    // Empty images and buffers too short for the stated size add nothing, which keeps the texel
    // reads below within the vector.
    if (imageWidth <= 0 || imageHeight <= 0 ||
        rgba.size() < static_cast<size_t>(imageWidth) * static_cast<size_t>(imageHeight) * 4) {
        return;
    }
    // Clamps to the image's edge, so samples beyond the border repeat the outermost texel.
    // Dividing by 255 twice brings the product of colour and alpha bytes back to 0 to 1.
    auto texel = [&](int x, int y, int c) {
        x = std::clamp(x, 0, imageWidth - 1);
        y = std::clamp(y, 0, imageHeight - 1);
        const uint8_t* t = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(imageWidth) +
                                  static_cast<size_t>(x)) *
                                 4];
        return static_cast<float>(t[c]) * static_cast<float>(t[3]) / (255.0f * 255.0f);
    };
    const float scaleX = static_cast<float>(imageWidth) / static_cast<float>(width_);
    const float scaleY = static_cast<float>(imageHeight) / static_cast<float>(height_);
    for (int y = 0; y < height_; ++y) {
        // Maps pixel centres to texel centres. Stretching 2 rows over 4 gives a scale of 0.5: row
        // 0 maps to -0.25, between the clamped row -1 and row 0, and row 1 maps to 0.25.
        const float sy = (static_cast<float>(y) + 0.5f) * scaleY - 0.5f;
        const int ty = static_cast<int>(std::floor(sy));
        const float ay = sy - static_cast<float>(ty);
        for (int x = 0; x < width_; ++x) {
            const float sx = (static_cast<float>(x) + 0.5f) * scaleX - 0.5f;
            const int tx = static_cast<int>(std::floor(sx));
            const float ax = sx - static_cast<float>(tx);
            uint8_t* out = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                     static_cast<size_t>(x)) *
                                    4];
            // Stops before the fourth channel, so the picture's alpha stays as it was. Sums above
            // 1 saturate in RasterByte instead of wrapping round.
            for (int c = 0; c < 3; ++c) {
                float top = texel(tx, ty, c) + (texel(tx + 1, ty, c) - texel(tx, ty, c)) * ax;
                float bottom =
                    texel(tx, ty + 1, c) + (texel(tx + 1, ty + 1, c) - texel(tx, ty + 1, c)) * ax;
                float glow = top + (bottom - top) * ay;
                out[c] = RasterByte(static_cast<float>(out[c]) / 255.0f + glow);
            }
        }
    }
}

}  // namespace engine
