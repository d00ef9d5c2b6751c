/*
 * Paints flags pixel by pixel into textures. Flag picks a painter for the language, turns the size
 * into pixels and looks in the cache; on a miss it asks the painter for the colour at 16 sample
 * points per pixel and averages them. The painters are pure functions of a point and the flag's
 * width, so they know nothing of pixels, smoothing or rounded corners, which Flag handles alone.
 * Inside a painter the first matching shape wins, so shapes on top are tested first.
 */
#include "game/localisation/FlagPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/ShapePictures.h"

namespace Reachling::UI {

namespace {

using engine::Color;
using engine::HexColor;

// Every painter takes a point of a flag one unit high and `w` wide, from its centre, y up.
float FlagLineDistance(float x, float y, float dx, float dy) {
    // The cross product of the point and the line's direction, divided by the direction's length,
    // is the distance to the line through the centre. The direction must not be zero; callers pass
    // (w, 1) or (w, -1).
    return std::fabs(x * dy - y * dx) / std::sqrt(dx * dx + dy * dy);
}

bool InsideFlagStar(float x, float y, float cx, float cy, float radius) {
    // A five-pointed star, point up: inside when inside the pentagon or one of its points.
    constexpr float kPi = 3.14159265f;
    // The ten corners go round the star in steps of 36 degrees, starting straight up. Even ones
    // are the tips at the full radius, odd ones the notches at 0.382 of it.
    float px[10];
    float py[10];
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? radius : radius * 0.382f;
        float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        px[i] = cx + r * std::cos(a);
        py[i] = cy + r * std::sin(a);
    }
    bool inside = false;
    // Even-odd rule: each edge crossed by a ray going right from the point flips the answer. The
    // first test holds only when the edge's ends lie on different sides of y, so a level edge is
    // skipped and the division never meets a zero height.
    for (int i = 0, j = 9; i < 10; j = i++) {
        if ((py[i] > y) != (py[j] > y) &&
            x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) {
            inside = !inside;
        }
    }
    return inside;
}

Color UnitedKingdom(float x, float y, float w) {
    const Color blue = HexColor(0x012169);
    const Color red = HexColor(0xC8102E);
    const Color white = HexColor(0xFFFFFF);
    // The upright cross covers the diagonals, so it comes first: red to 1/10 either side of the
    // centre lines, then a white border out to 1/6.
    if (std::fabs(x) < 1.0f / 10 || std::fabs(y) < 1.0f / 10) {
        return red;
    }
    if (std::fabs(x) < 1.0f / 6 || std::fabs(y) < 1.0f / 6) {
        return white;
    }
    // Both diagonals run through the flag's corners for any w. The nearer one decides: red within
    // 1/30, white up to 1/10, blue beyond.
    float d1 = FlagLineDistance(x, y, w, 1);
    float d2 = FlagLineDistance(x, y, w, -1);
    float d = std::min(d1, d2);
    if (d < 1.0f / 30) {
        return red;
    }
    return d < 1.0f / 10 ? white : blue;
}

Color China(float x, float y, float w) {
    // On the flag's 30 × 20 grid from its top-left corner.
    float gx = (x + w / 2) * 20;
    // The grid counts downwards, while InsideFlagStar takes y up, so the calls below negate both
    // gy and the star's row to keep the point up. With w = 1.5, the point (-0.5, 0.25) becomes (5,
    // 5), the centre of the large star.
    float gy = (0.5f - y) * 20;
    const Color yellow = HexColor(0xFFDE00);
    if (InsideFlagStar(gx, -gy, 5, -5, 3)) {
        return yellow;
    }
    const float small[4][2] = {{10, 2}, {12, 4}, {12, 7}, {10, 9}};
    for (const auto& star : small) {
        if (InsideFlagStar(gx, -gy, star[0], -star[1], 1)) {
            return yellow;
        }
    }
    return HexColor(0xDE2910);
}

Color Spain(float, float y, float) {
    return std::fabs(y) < 0.25f ? HexColor(0xF1BF00) : HexColor(0xAA151B);
}

Color Korea(float x, float y, float w) {
    const Color white = HexColor(0xFFFFFF);
    const Color red = HexColor(0xCD2E3A);
    const Color blue = HexColor(0x0047A0);
    const Color black = HexColor(0x000000);
    // Along the diagonal from the top-left corner (t) and across it (s).
    float length = std::sqrt(w * w + 1);
    // (ax, ay) is the unit vector from the top-left to the bottom-right corner, so t is negative
    // towards the top left and s is positive above the diagonal.
    float ax = w / length;
    float ay = -1 / length;
    float t = x * ax + y * ay;
    float s = -x * ay + y * ax;
    const float radius = 0.25f;
    if (x * x + y * y < radius * radius) {
        // Two circles of half the radius sit on the diagonal at t = -0.125 and t = 0.125. They are
        // tested before the plain halves because each one carries its colour across the diagonal,
        // which makes the S-shaped border.
        float half = radius / 2;
        bool upper = s > 0;
        bool inRedLobe = (t + half) * (t + half) + s * s < half * half;
        bool inBlueLobe = (t - half) * (t - half) + s * s < half * half;
        if (inRedLobe) {
            return red;
        }
        if (inBlueLobe) {
            return blue;
        }
        return upper ? red : blue;
    }
    // The four trigrams across both diagonals: bars of 1/24, 1/48 apart, from 3/8 out.
    const float bar = 1.0f / 24;
    const float gap = 1.0f / 48;
    const float inner = 0.375f;
    struct Trigram {
        float dx, dy;
        bool broken[3];  // from the centre outwards
    };
    const Trigram trigrams[4] = {
        {-w, 1, {false, false, false}},  // top left: three whole bars
        {w, -1, {true, true, true}},     // bottom right: three broken
        {w, 1, {true, false, true}},     // top right
        {-w, -1, {false, true, false}},  // bottom left
    };
    for (const Trigram& trigram : trigrams) {
        float len = std::sqrt(trigram.dx * trigram.dx + trigram.dy * trigram.dy);
        float ux = trigram.dx / len;
        float uy = trigram.dy / len;
        // The distance outwards along this trigram's own direction. It is negative on the far side
        // of the centre, which keeps the two trigrams on one diagonal apart.
        float along = x * ux + y * uy;
        float across = -x * uy + y * ux;
        if (std::fabs(across) > 0.125f) {
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            // The bars start at 0.375, 0.4375 and 0.5, each 1/24 thick. A broken bar has a white
            // break, also 1/24 wide, in its middle.
            float from = inner + static_cast<float>(i) * (bar + gap);
            if (along >= from && along < from + bar) {
                bool inBreak = trigram.broken[i] && std::fabs(across) < bar / 2;
                return inBreak ? white : black;
            }
        }
    }
    return white;
}

Color Brazil(float x, float y, float w) {
    const Color green = HexColor(0x009C3B);
    const Color yellow = HexColor(0xFFDF00);
    const Color blue = HexColor(0x002776);
    const Color white = HexColor(0xFFFFFF);
    const float radius = 0.25f;
    if (x * x + y * y < radius * radius) {
        // The band: an arc from the disc's lower left over its middle.
        float cx = -0.1f;
        float cy = -0.95f;
        float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        return std::fabs(d - 0.95f) < 0.035f ? white : blue;
    }
    // The rhombus stays 0.085 clear of the flag's edges. A point is inside when its shares of the
    // two half-diagonals add up to less than 1.
    float halfWidth = w / 2 - 0.085f;
    float halfHeight = 0.5f - 0.085f;
    if (std::fabs(x) / halfWidth + std::fabs(y) / halfHeight < 1) {
        return yellow;
    }
    return green;
}

Color Japan(float x, float y, float) {
    return x * x + y * y < 0.3f * 0.3f ? HexColor(0xBC002D) : HexColor(0xFFFFFF);
}

Color Germany(float, float y, float) {
    // Three equal stripes, with borders at 1/6 above and below the centre.
    if (y > 1.0f / 6) {
        return HexColor(0x000000);
    }
    return y > -1.0f / 6 ? HexColor(0xDD0000) : HexColor(0xFFCE00);
}

using FlagPainter = Color (*)(float x, float y, float w);

FlagPainter PainterFor(LanguageSet language) {
    switch (language) {
        case LanguageSet::english:
            return UnitedKingdom;
        case LanguageSet::chinese:
            return China;
        case LanguageSet::spanish:
            return Spain;
        case LanguageSet::korean:
            return Korea;
        case LanguageSet::portuguese:
            return Brazil;
        case LanguageSet::japanese:
            return Japan;
        case LanguageSet::german:
            return Germany;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<engine::Sprite> FlagPictures::Flag(LanguageSet language, engine::Vector2 size) {
    FlagPainter paint = PainterFor(language);
    if (!paint) {
        return nullptr;
    }
    // At least one pixel each way, so a tiny or zero size still gives a texture and aspect never
    // divides by zero.
    int w = std::max(1, static_cast<int>(std::lround(size.x * scale_)));
    int h = std::max(1, static_cast<int>(std::lround(size.y * scale_)));
    // Width and height share one number: 300 × 200 pixels gives 30000200. Heights under 100000
    // cannot run into the width's part.
    auto key = std::make_pair(static_cast<int>(language), w * 100000 + h);
    if (auto it = cache_.find(key); it != cache_.end()) {
        return it->second;
    }
    auto texture = engine::Texture::Create(w, h, Color(1, 1, 1, 0));
    texture->wrap = engine::TextureWrap::Clamp;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const float corner = 0.12f;
    constexpr int kSamples = 4;
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            float r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // In flag heights from the centre, y up.
                    float x =
                        ((static_cast<float>(px) + (sx + 0.5f) / kSamples) / static_cast<float>(h) -
                         aspect / 2);
                    float y = 0.5f - (static_cast<float>(py) + (sy + 0.5f) / kSamples) /
                                         static_cast<float>(h);
                    // How far the sample lies beyond the inner rectangle, 0.12 in from every edge.
                    // Both are above zero only in the four corner squares, so only there can a
                    // sample fall outside the rounding circle.
                    float qx = std::max(std::fabs(x) - (aspect / 2 - corner), 0.0f);
                    float qy = std::max(std::fabs(y) - (0.5f - corner), 0.0f);
                    if (qx * qx + qy * qy > corner * corner) {
                        continue;
                    }
                    Color c = paint(x, y, aspect);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    covered += 1;
                }
            }
            // The colour is averaged over the covered samples only and the coverage goes into
            // alpha: 4 of 16 gives the full colour at alpha 0.25. A pixel with none keeps its
            // transparent white.
            if (covered > 0) {
                texture->SetPixel(
                    px, py,
                    Color(r / covered, g / covered, b / covered, covered / (kSamples * kSamples)));
            }
        }
    }
    auto sprite = engine::Sprite::Create(texture);
    cache_.emplace(key, sprite);
    return sprite;
}

}  // namespace Reachling::UI
