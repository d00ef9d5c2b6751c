/*
 * Builds the mesh of a sprite or a plain rectangle. ChangedSinceBuild compares a snapshot of the
 * settings with the one BuildMesh stored in `built_`, which tells Graphic when to build again.
 * BuildMesh picks the path: a grid of up to nine cells for sliced sprites, a fan around the centre
 * for partial radial fills, and one quad, whole or cropped, for the rest. UvAt ties the texture to
 * the full rectangle, so a partial fill shows a part of the picture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The texture coordinate of a point of `rect` when `uv` spans the whole rectangle.
Vector2 UvAt(const Rect& rect, const Rect& uv, Vector2 p) {
    float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    float v = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

// For a square sprite in a 200 by 100 rectangle, the ratio 2 exceeds 1, so the width becomes 100
// and x moves by 50 to centre it. Sizes of zero return the rectangle unchanged, which avoids
// dividing by zero.
Rect AspectFit(const Rect& rect, Vector2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) {
        return rect;
    }
    float aspect = spriteSize.x / spriteSize.y;
    if (rect.width / rect.height > aspect) {
        float w = rect.height * aspect;
        return {rect.x + (rect.width - w) / 2, rect.y, w, rect.height};
    }
    float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) / 2, rect.width, h};
}

// Where a ray from the centre of `rect` at `angle` (radians) leaves it.
Vector2 EdgePoint(const Rect& rect, float angle) {
    Vector2 c = rect.center();
    float dx = std::cos(angle), dy = std::sin(angle);
    float hw = rect.width / 2, hh = rect.height / 2;
    // Distances along the ray to the vertical and to the horizontal edges; the nearer one is where
    // it leaves. A ray almost parallel to a pair of edges gets infinity for it, so the other pair
    // decides and nothing is divided by zero.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : INFINITY;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : INFINITY;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

Image::Settings Image::Current() const {
    // Clamping here makes 1.2 and 1.5 compare equal, so changes beyond the ends cause no rebuild.
    return {sprite.get(),        type,          fillMethod, fillOrigin, fillClockwise,
            Clamp01(fillAmount), preserveAspect};
}

bool Image::ChangedSinceBuild(float) const {
    return Current() != built_;
}

void Image::BuildMesh(const Rect& rectIn, float, UiMesh& mesh) {
    built_ = Current();
    Rect rect = preserveAspect && sprite ? AspectFit(rectIn, sprite->size()) : rectIn;
    Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    // A new image's first build grows its mesh once: nine quads sliced, a fan of at most five
    // triangles radial, else one.
    const bool sliced = type == ImageType::Sliced && sprite;
    const bool radial = type == ImageType::Filled && fillMethod == FillMethod::Radial360;
    mesh.Reserve(sliced ? 9 : radial ? 3 : 1, 1);
    mesh.BeginPart(sprite ? sprite->texture().get() : nullptr);
    if (sliced) {
        BuildSliced(rect, uv, mesh);
        return;
    }
    float amount = built_.amount;
    // A sliced image without a sprite also ends here, as one quad.
    if (type != ImageType::Filled || amount >= 1) {
        mesh.AddQuad(rect, uv);
        return;
    }
    // The part stays empty, and Graphic::Submit skips parts without indices.
    if (amount <= 0) {
        return;
    }
    if (fillMethod == FillMethod::Radial360) {
        BuildRadial(rect, uv, amount, mesh);
        return;
    }
    Rect part = rect;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = rect.width * amount;
        if (fillOrigin == FillOrigin::Right) {
            part.x = rect.xMax() - part.width;
        }
    } else {
        part.height = rect.height * amount;
        if (fillOrigin == FillOrigin::Top) {
            part.y = rect.yMax() - part.height;
        }
    }
    // A quarter fill from the right of an image 200 wide draws x from 150 to 200 with the last
    // quarter of the sprite's u range, so the picture is cropped, not squeezed.
    Vector2 lo = UvAt(rect, uv, {part.x, part.y});
    Vector2 hi = UvAt(rect, uv, {part.xMax(), part.yMax()});
    mesh.AddQuad(part, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

void Image::BuildSliced(const Rect& rect, const Rect& uv, UiMesh& mesh) const {
    // Four columns and four rows of vertices; the border columns and rows keep the sprite's
    // own size (its pixels per unit), shrunk together only when the rectangle is smaller than
    // both.
    Rect pixels = sprite->rect();
    Vector2 border = sprite->border();
    float scale = sprite->pixelsPerUnit();
    auto edges = [](float start, float length, float borderUnits, float uvStart, float uvLength,
                    float borderUv, float* at, float* uvAt) {
        // Two borders of 30 units in a length of 40 give a `keep` of 2/3: each is drawn 20 long
        // and the middle vanishes. The texture span shrinks by the same factor, so the border is
        // cropped at its own scale.
        float keep = borderUnits * 2 > length ? length / (borderUnits * 2) : 1;
        at[0] = start;
        at[1] = start + borderUnits * keep;
        at[2] = start + length - borderUnits * keep;
        at[3] = start + length;
        uvAt[0] = uvStart;
        uvAt[1] = uvStart + borderUv * keep;
        uvAt[2] = uvStart + uvLength - borderUv * keep;
        uvAt[3] = uvStart + uvLength;
    };
    float xs[4], us[4], ys[4], vs[4];
    edges(rect.x, rect.width, border.x / scale, uv.x, uv.width,
          pixels.width > 0 ? border.x / pixels.width * uv.width : 0, xs, us);
    edges(rect.y, rect.height, border.y / scale, uv.y, uv.height,
          pixels.height > 0 ? border.y / pixels.height * uv.height : 0, ys, vs);
    int first = -1;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            int index = mesh.AddVertex({xs[column], ys[row]}, {us[column], vs[row]});
            first = first < 0 ? index : first;
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Cells without area are left out, such as the border cells of a sprite with no
            // border.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            int a = first + row * 4 + column;
            mesh.AddTriangle(a, a + 1, a + 5);
            mesh.AddTriangle(a, a + 5, a + 4);
        }
    }
}

void Image::BuildRadial(const Rect& rect, const Rect& uv, float amount, UiMesh& mesh) const {
    // A fan from the centre to the rectangle's edge, from the origin's direction through every
    // corner the sweep passes to where it ends.
    float start = fillOrigin == FillOrigin::Bottom  ? -kPi / 2
                  : fillOrigin == FillOrigin::Right ? 0
                  : fillOrigin == FillOrigin::Top   ? kPi / 2
                                                    : kPi;
    float direction = fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 2 * kPi;
    Vector2 c = rect.center();
    float cornerAngles[4] = {std::atan2(rect.height / 2, rect.width / 2),
                             std::atan2(rect.height / 2, -rect.width / 2),
                             std::atan2(-rect.height / 2, -rect.width / 2),
                             std::atan2(-rect.height / 2, rect.width / 2)};
    // Corners as distances along the sweep from its start, in the order the sweep meets them.
    float along[4];
    for (int i = 0; i < 4; ++i) {
        // Angles grow counter-clockwise, so `direction` turns the difference into a distance along
        // the sweep. fmod keeps the sign, hence the wrap of negatives. Clockwise from the bottom,
        // a square's lower left corner lies at pi/4.
        float d = (cornerAngles[i] - start) * direction;
        d = std::fmod(d, 2 * kPi);
        along[i] = d < 0 ? d + 2 * kPi : d;
    }
    std::sort(along, along + 4);

    int centre = mesh.AddVertex(c, UvAt(rect, uv, c));
    Vector2 first = EdgePoint(rect, start);
    int previous = mesh.AddVertex(first, UvAt(rect, uv, first));
    auto addPoint = [&](float distance) {
        Vector2 p = EdgePoint(rect, start + direction * distance);
        int index = mesh.AddVertex(p, UvAt(rect, uv, p));
        // The order is swapped so that both directions wind counter-clockwise.
        if (fillClockwise) {
            mesh.AddTriangle(centre, index, previous);
        } else {
            mesh.AddTriangle(centre, previous, index);
        }
        previous = index;
    };
    for (float d : along) {
        // Corners need their own vertices, or a triangle's straight side would cut them off. A
        // quarter fill of that square passes one corner and gives two triangles.
        if (d > 1e-6f && d < sweep) {
            addPoint(d);
        }
    }
    addPoint(sweep);
}

}  // namespace engine
