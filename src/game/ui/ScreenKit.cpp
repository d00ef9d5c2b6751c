/*
 * Tests whether points fall inside the shapes that the screens' pictures are painted from, and
 * sets up the canvas a screen stands on. Outlines are kept in units of their size, so Scaled must
 * enlarge them before InsidePolygon compares them with a point in picture units. MakeScreen
 * settles the scaling from the screen's proportions first, then fits the canvas and hangs the
 * column from it.
 */
#include "game/ui/ScreenKit.h"

namespace Reachling {

using engine::Vector2;
using namespace ScreenLook;

bool InsideHeart(float x, float y, float size) {
    // The classic heart curve spans 2.28 across and -1 .. 1.24 down to up; scaled so all of it,
    // lobes and tip included, fits `size` units with a sliver left for the edge's smoothing.
    float u = x / (size * 0.425f);
    // The shift puts y = 0 midway between the tip at -1 and the lobes near 1.24.
    float v = y / (size * 0.425f) + 0.118f;
    float a = u * u + v * v - 1;
    return a * a * a - u * u * v * v * v <= 0;
}

bool InsidePolygon(const std::vector<Vector2>& points, float x, float y) {
    bool inside = false;
    // Each edge joins a point to the one before it, and the first to the last. With no points the
    // loop never runs and the result is false.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2& a = points[i];
        const Vector2& b = points[j];
        // Counts the edges crossed to the right of the point; an odd count means inside. The first
        // test skips level edges, so b.y - a.y is never zero in the division.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// A gem outline in units of its size (-0.5 .. 0.5).
const std::vector<Vector2>& GemOutline() {
    static const std::vector<Vector2> kGem = {
        {0, -0.5f}, {0.45f, 0.08f}, {0.3f, 0.38f}, {-0.3f, 0.38f}, {-0.45f, 0.08f}};
    return kGem;
}
const std::vector<Vector2>& GemFacet() {
    static const std::vector<Vector2> kFacet = {
        {0, -0.42f}, {0.18f, 0.08f}, {0.1f, 0.3f}, {-0.1f, 0.3f}, {-0.18f, 0.08f}};
    return kFacet;
}
const std::vector<Vector2>& CrownOutline() {
    static const std::vector<Vector2> kCrown = {{-0.5f, -0.35f}, {0.5f, -0.35f}, {0.5f, 0.35f},
                                                {0.25f, 0.0f},   {0, 0.42f},     {-0.25f, 0.0f},
                                                {-0.5f, 0.35f}};
    return kCrown;
}

std::vector<Vector2> Scaled(const std::vector<Vector2>& points, float size) {
    std::vector<Vector2> out;
    for (const Vector2& p : points) {
        out.push_back(p * size);
    }
    return out;
}

ScreenCanvas MakeScreen(engine::Engine& engine, const std::string& name, int order) {
    engine::Canvas& canvas = engine::Canvas::CreateObject(engine, name);
    canvas.sortingOrder = order;
    const engine::Screen& screen = engine.screen();
    const Vector2 reference = canvas.scaler.referenceResolution;
    // The aspect ratios are compared by cross-multiplying; equal ones count as not wide.
    bool wide = static_cast<float>(screen.width) * reference.y >
                static_cast<float>(screen.height) * reference.x;
    canvas.scaler.matchWidthOrHeight = wide ? 1.0f : 0.0f;
    canvas.FitToScreen(screen);
    engine::RectTransform& column =
        engine::RectTransform::CreateObject(engine, "Column", &canvas.transform());
    column.Place(kTop, reference);
    return {&canvas, &column.transform()};
}

}  // namespace Reachling
