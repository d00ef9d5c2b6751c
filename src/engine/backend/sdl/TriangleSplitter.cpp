#include "engine/backend/sdl/TriangleSplitter.h"

#include <cmath>
#include <tuple>

namespace engine {

namespace {

// Pieces may reach this many pixels past the output's edge, so a cut there never shows.
constexpr float kMargin = 2;
// Coordinates this close to a whole number do not get a cut of their own, so a fit mapping's
// rounding (0.99999) never makes a sliver.
constexpr float kUvSlack = 1e-4f;
// The software rasteriser multiplies texel coordinates by twice the fixed-point area
// (8 per square pixel) in 32 bits; textured pieces stay well below that.
constexpr double kTexturedAreaBudget = 1u << 30;
// The most texture repeats one triangle is cut into. Settings keep texture scales far below
// this; a triangle past it is drawn whole, its texture clamped, rather than taking seconds.
constexpr double kMaxRepeatPieces = 4096;

bool Less(const TriangleSplitter::Corner& a, const TriangleSplitter::Corner& b) {
    return std::tie(a.position.x, a.position.y, a.uv.x, a.uv.y) <
           std::tie(b.position.x, b.position.y, b.uv.x, b.uv.y);
}

TriangleSplitter::Corner Mix(const TriangleSplitter::Corner& a, const TriangleSplitter::Corner& b,
                             float t) {
    return {Vector2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t),
            Vector2::Lerp(a.uv, b.uv, t)};
}

}  // namespace

SDL_Vertex TriangleSplitter::ToSdl(const Corner& c, Vector2 cell) {
    // Our coordinates start at the bottom of the image, SDL's at the top.
    return {{c.position.x, c.position.y},
            {ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b), ToByte(c.color.a)},
            {Clamp01(c.uv.x - cell.x), 1.0f - Clamp01(c.uv.y - cell.y)}};
}

float TriangleSplitter::Measure(const Corner& c, LineKind kind) {
    switch (kind) {
        case LineKind::X:
            return c.position.x;
        case LineKind::Y:
            return c.position.y;
        case LineKind::U:
            return c.uv.x;
        case LineKind::V:
            return c.uv.y;
        case LineKind::Edge:
            break;
    }
    return 0;
}

float TriangleSplitter::Side(const Corner& c, const Line& line, float sign) {
    float d = sign * (Measure(c, line.kind) - line.value);
    // The same slack as when the lines are chosen: otherwise a triangle that skips a line
    // for a corner just short of it and its neighbour that takes the line would disagree
    // on whether their shared edge is cut there.
    bool texture = line.kind == LineKind::U || line.kind == LineKind::V;
    return texture && std::fabs(d) <= kUvSlack ? 0 : d;
}

TriangleSplitter::Corner TriangleSplitter::Intersect(const Line& along, const Line& cut,
                                                     const Corner& a, const Corner& b) const {
    auto pin = [](Corner c, const Line& line) {
        // The corner lies on the line exactly, whatever the rounding said.
        switch (line.kind) {
            case LineKind::X:
                c.position.x = line.value;
                break;
            case LineKind::Y:
                c.position.y = line.value;
                break;
            case LineKind::U:
                c.uv.x = line.value;
                break;
            case LineKind::V:
                c.uv.y = line.value;
                break;
            case LineKind::Edge:
                break;
        }
        return c;
    };
    if (along.kind == LineKind::Edge) {
        auto e = static_cast<size_t>(along.value);
        Corner p = triangle_[e];
        Corner q = triangle_[(e + 1) % 3];
        if (Less(q, p)) {
            std::swap(p, q);
        }
        float fp = Measure(p, cut.kind);
        float fq = Measure(q, cut.kind);
        float t = fq != fp ? (cut.value - fp) / (fq - fp) : 0.5f;
        return pin(Mix(p, q, Clamp01(t)), cut);
    }
    // Two cut lines: solve where both hold in the triangle's own frame,
    // c(s, t) = c0 + s (c1 - c0) + t (c2 - c0), taking the lines in a fixed order.
    Line first = along;
    Line second = cut;
    if (std::tie(second.kind, second.value) < std::tie(first.kind, first.value)) {
        std::swap(first, second);
    }
    auto row = [&](const Line& line, double out[3]) {
        double f0 = Measure(triangle_[0], line.kind);
        out[0] = Measure(triangle_[1], line.kind) - f0;
        out[1] = Measure(triangle_[2], line.kind) - f0;
        out[2] = line.value - f0;
    };
    double r1[3];
    double r2[3];
    row(first, r1);
    row(second, r2);
    double det = r1[0] * r2[1] - r1[1] * r2[0];
    if (std::fabs(det) < 1e-12) {
        // The lines run parallel in this triangle; the piece's own edge is the best guess.
        float fa = Measure(a, cut.kind);
        float fb = Measure(b, cut.kind);
        return pin(Mix(a, b, fb != fa ? Clamp01((cut.value - fa) / (fb - fa)) : 0.5f), cut);
    }
    auto s = static_cast<float>((r1[2] * r2[1] - r1[1] * r2[2]) / det);
    auto t = static_cast<float>((r1[0] * r2[2] - r1[2] * r2[0]) / det);
    const Corner& c0 = triangle_[0];
    const Corner& c1 = triangle_[1];
    const Corner& c2 = triangle_[2];
    Corner out{c0.position + (c1.position - c0.position) * s + (c2.position - c0.position) * t,
               c0.color + (c1.color - c0.color) * s + (c2.color - c0.color) * t,
               c0.uv + (c1.uv - c0.uv) * s + (c2.uv - c0.uv) * t};
    return pin(pin(out, first), second);
}

void TriangleSplitter::ClipPiece(size_t first, size_t count, const Line& line, float sign,
                                 std::vector<PolyCorner>& out, std::vector<uint32_t>& outSizes) {
    size_t start = out.size();
    for (size_t i = 0; i < count; ++i) {
        const PolyCorner& a = corners_[first + i];
        const PolyCorner& b = corners_[first + (i + 1) % count];
        float da = Side(a.corner, line, sign);
        float db = Side(b.corner, line, sign);
        if (da >= 0) {
            // A corner on the line that leaves the kept side continues along the line.
            out.push_back({a.corner, da == 0 && db < 0 ? line : a.next});
        }
        if ((da > 0 && db < 0) || (da < 0 && db > 0)) {
            Corner x = Intersect(a.next, line, a.corner, b.corner);
            out.push_back({x, da > 0 ? line : a.next});
        }
    }
    if (out.size() - start < 3) {
        out.resize(start);
    } else {
        outSizes.push_back(static_cast<uint32_t>(out.size() - start));
    }
}

void TriangleSplitter::Cut(const Line& line, float sign, bool keepBoth) {
    nextCorners_.clear();
    nextSizes_.clear();
    size_t first = 0;
    for (uint32_t count : sizes_) {
        ClipPiece(first, count, line, sign, nextCorners_, nextSizes_);
        if (keepBoth) {
            ClipPiece(first, count, line, -sign, nextCorners_, nextSizes_);
        }
        first += count;
    }
    std::swap(corners_, nextCorners_);
    std::swap(sizes_, nextSizes_);
}

void TriangleSplitter::Emit(const PolyCorner* corners, size_t count, const Options& options,
                            std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) const {
    Vector2 cell;
    if (options.repeat) {
        Vector2 sum;
        for (size_t i = 0; i < count; ++i) {
            sum += corners[i].corner.uv;
        }
        Vector2 centre = sum / static_cast<float>(count);
        cell = {std::floor(centre.x), std::floor(centre.y)};
    }
    auto base = static_cast<int>(vertices.size());
    for (size_t i = 0; i < count; ++i) {
        vertices.push_back(ToSdl(corners[i].corner, cell));
    }
    for (size_t i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + static_cast<int>(i));
        indices.push_back(base + static_cast<int>(i) + 1);
    }
}

void TriangleSplitter::Split(const Corner (&triangle)[3], const Options& options, bool tiled,
                             std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    float xMin = std::min({triangle[0].position.x, triangle[1].position.x, triangle[2].position.x});
    float xMax = std::max({triangle[0].position.x, triangle[1].position.x, triangle[2].position.x});
    float yMin = std::min({triangle[0].position.y, triangle[1].position.y, triangle[2].position.y});
    float yMax = std::max({triangle[0].position.y, triangle[1].position.y, triangle[2].position.y});
    if (xMax < 0 || yMax < 0 || xMin > options.outputWidth || yMin > options.outputHeight) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        triangle_[i] = triangle[i];
    }
    corners_.clear();
    sizes_.clear();
    for (size_t i = 0; i < 3; ++i) {
        corners_.push_back({triangle[i], {LineKind::Edge, static_cast<float>(i)}});
    }
    sizes_.push_back(3);

    if (xMin < -kMargin) {
        Cut({LineKind::X, -kMargin}, 1, false);
    }
    if (xMax > options.outputWidth + kMargin) {
        Cut({LineKind::X, options.outputWidth + kMargin}, -1, false);
    }
    if (yMin < -kMargin) {
        Cut({LineKind::Y, -kMargin}, 1, false);
    }
    if (yMax > options.outputHeight + kMargin) {
        Cut({LineKind::Y, options.outputHeight + kMargin}, -1, false);
    }

    int texels = std::max(options.textureWidth, options.textureHeight);
    if (texels > 0) {
        if (tiled) {
            const float tile = texels <= 2048 ? 256.0f : 64.0f;
            for (float x = std::ceil(std::max(xMin, 0.0f) / tile) * tile;
                 x < std::min(xMax, options.outputWidth); x += tile) {
                Cut({LineKind::X, x}, 1, true);
            }
            for (float y = std::ceil(std::max(yMin, 0.0f) / tile) * tile;
                 y < std::min(yMax, options.outputHeight); y += tile) {
                Cut({LineKind::Y, y}, 1, true);
            }
        }
        float uMin = std::min({triangle[0].uv.x, triangle[1].uv.x, triangle[2].uv.x});
        float uMax = std::max({triangle[0].uv.x, triangle[1].uv.x, triangle[2].uv.x});
        float vMin = std::min({triangle[0].uv.y, triangle[1].uv.y, triangle[2].uv.y});
        float vMax = std::max({triangle[0].uv.y, triangle[1].uv.y, triangle[2].uv.y});
        double repeats = (std::floor(static_cast<double>(uMax)) - std::floor(uMin) + 1) *
                         (std::floor(static_cast<double>(vMax)) - std::floor(vMin) + 1);
        if (options.repeat && repeats <= kMaxRepeatPieces) {
            for (float u = std::floor(uMin + kUvSlack) + 1; u < uMax - kUvSlack; ++u) {
                Cut({LineKind::U, u}, 1, true);
            }
            for (float v = std::floor(vMin + kUvSlack) + 1; v < vMax - kUvSlack; ++v) {
                Cut({LineKind::V, v}, 1, true);
            }
        }
    }

    size_t first = 0;
    for (uint32_t count : sizes_) {
        Emit(corners_.data() + first, count, options, vertices, indices);
        first += count;
    }
}

void TriangleSplitter::Append(const std::vector<Corner>& corners, const int* indices,
                              size_t indexCount, const Options& options,
                              std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices) {
    float xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    float uMin = INFINITY, uMax = -INFINITY, vMin = INFINITY, vMax = -INFINITY;
    for (const Corner& c : corners) {
        xMin = std::min(xMin, c.position.x);
        xMax = std::max(xMax, c.position.x);
        yMin = std::min(yMin, c.position.y);
        yMax = std::max(yMax, c.position.y);
        uMin = std::min(uMin, c.uv.x);
        uMax = std::max(uMax, c.uv.x);
        vMin = std::min(vMin, c.uv.y);
        vMax = std::max(vMax, c.uv.y);
    }
    if (xMax < 0 || yMax < 0 || xMin > options.outputWidth || yMin > options.outputHeight) {
        return;
    }
    Vector2 cell;
    if (options.repeat) {
        cell = {std::floor(uMin + kUvSlack), std::floor(vMin + kUvSlack)};
    }
    bool inside = xMin >= -kMargin && yMin >= -kMargin && xMax <= options.outputWidth + kMargin &&
                  yMax <= options.outputHeight + kMargin;
    bool oneTile =
        !options.repeat || (uMax - kUvSlack <= cell.x + 1 && vMax - kUvSlack <= cell.y + 1);
    // Tiles are settled for the whole item, not per triangle: a corner cut into an edge of one
    // triangle but not of its neighbour is rounded off that edge by the software rasteriser,
    // which opens a crack along it. No piece reaches past the clipped box, so its area bounds
    // theirs.
    double visibleWidth = std::min(xMax, options.outputWidth + kMargin) - std::max(xMin, -kMargin);
    double visibleHeight =
        std::min(yMax, options.outputHeight + kMargin) - std::max(yMin, -kMargin);
    double texels = std::max(options.textureWidth, options.textureHeight);
    bool tiled = visibleWidth * visibleHeight * 8 * texels >= kTexturedAreaBudget;
    if (inside && oneTile && !tiled) {
        auto base = static_cast<int>(outVertices.size());
        for (const Corner& c : corners) {
            outVertices.push_back(ToSdl(c, cell));
        }
        for (size_t i = 0; i < indexCount; ++i) {
            outIndices.push_back(base + indices[i]);
        }
        return;
    }
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
        const Corner triangle[3] = {corners[static_cast<size_t>(indices[t])],
                                    corners[static_cast<size_t>(indices[t + 1])],
                                    corners[static_cast<size_t>(indices[t + 2])]};
        Split(triangle, options, tiled, outVertices, outIndices);
    }
}

}  // namespace engine
