/*
 * Builds the polygons of a background element from its look and a random generator seeded by it.
 * BackgroundShapeOutlines picks one builder by kind. Row builders walk x from left to right,
 * collect a top line and hand it to CloseRow; Boulders, Clouds and the disc give closed pieces
 * instead. The random draws of a call share one generator, so adding, removing or reordering a
 * draw changes what follows it for the same seed. The loops advance by spacing or size, so these
 * have to be positive.
 */
#include "game/levels/BackgroundShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace Reachling {

using engine::Vector2;
using Settings::BackgroundShapeKind;
using Settings::BackgroundShapeLook;
using Outline = std::vector<Vector2>;

namespace {

// Rows never put two corners closer across than this, so their outlines stay simple.
constexpr float kRowStep = 0.25f;

// Gives corners + 1 points, both ends included, so a full turn repeats its first point at the end
// and the caller removes it. A toAngle below fromAngle runs clockwise, which Trees uses.
Outline Ellipse(Vector2 centre, Vector2 radii, int corners, float fromAngle, float toAngle) {
    Outline outline;
    for (int i = 0; i <= corners; ++i) {
        float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / corners;
        outline.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
    }
    return outline;
}

// Closes a row's top line down to the bottom.
Outline CloseRow(Outline top, const BackgroundShapeLook& look) {
    // The bottom stays at least 0.01 under the base height even when look.bottom lies higher, so
    // the row keeps some thickness. The right corner goes in before the left so the polygon closes
    // without crossing itself.
    float bottom = std::min(look.bottom, look.baseHeight - 0.01f);
    top.push_back({top.back().x, bottom});
    top.push_back({top.front().x, bottom});
    return top;
}

// Appends a point when it lies to the right of the last one, so the top line runs left to right.
void Extend(Outline& top, Vector2 p) {
    // A point less than 0.001 further right is dropped, not shifted; builders rely on this to
    // discard end corners already passed.
    if (top.empty() || p.x > top.back().x + 1e-3f) {
        top.push_back(p);
    }
}

// Adds a long and a short sine. The weights 0.65 and 0.35 sum to 1, so w stays within -1 to 1 and
// the line between baseHeight and baseHeight + height.
Outline Hills(const BackgroundShapeLook& look, engine::Random& random) {
    float phase1 = random.Range(0.0f, 2 * engine::kPi);
    float phase2 = random.Range(0.0f, 2 * engine::kPi);
    float wave1 = look.spacing;
    float wave2 = look.spacing * 0.43f;
    Outline top;
    // Sixteen samples per spacing, but no closer than kRowStep: a spacing of 8 gives steps of 0.5,
    // a spacing of 2 gives 0.25 and not 0.125.
    float step = std::max(kRowStep, look.spacing / 16);
    // The bound goes one step past the right edge so that the clamped last sample lands exactly on
    // it.
    for (float x = look.left; x < look.right + step; x += step) {
        float u = std::min(x, look.right);
        float w = 0.65f * std::sin(u / wave1 * 2 * engine::kPi + phase1) +
                  0.35f * std::sin(u / wave2 * 2 * engine::kPi + phase2);
        Extend(top, {u, look.baseHeight + look.height * (0.5f + 0.5f * w)});
    }
    return CloseRow(std::move(top), look);
}

// Alternates high points (55 to 100% of the height) and low ones (0 to 30%), starting low at the
// left edge, so every summit stands clear of the valleys beside it.
Outline Peaks(const BackgroundShapeLook& look, engine::Random& random) {
    Outline top{{look.left, look.baseHeight + look.height * random.Range(0.0f, 0.3f)}};
    float x = look.left;
    bool up = true;
    while (x < look.right) {
        float previousY = top.back().y;
        float half = look.spacing * random.Range(0.35f, 0.65f);
        float y = up ? look.baseHeight + look.height * random.Range(0.55f, 1.0f)
                     : look.baseHeight + look.height * random.Range(0.0f, 0.3f);
        // A shoulder on every slope keeps the ridges from looking drawn with a ruler.
        float t = random.Range(0.35f, 0.65f);
        float bump = look.height * random.Range(-0.08f, 0.08f);
        Extend(top, {x + half * t, previousY + (y - previousY) * t + bump});
        x = std::min(x + half, look.right);
        Extend(top, {x, y});
        up = !up;
    }
    return CloseRow(std::move(top), look);
}

// Dunes are not clipped: the last one is finished even where it passes look.right, so the row may
// be wider than its span.
Outline Dunes(const BackgroundShapeLook& look, engine::Random& random) {
    Outline top{{look.left, look.baseHeight}};
    float x = look.left;
    while (x < look.right) {
        float width = look.spacing * random.Range(0.7f, 1.3f);
        float crest = look.height * random.Range(0.55f, 1.0f);
        // The wind side is long and smooth, the lee side short and steep.
        for (int i = 1; i <= 8; ++i) {
            // The squared sine starts and ends flat: halfway (t = 0.5) the slope is at half the
            // crest, and at t = 1 at the full crest.
            float t = static_cast<float>(i) / 8;
            Extend(top,
                   {x + width * 0.72f * t, look.baseHeight + crest * std::sin(t * engine::kPi / 2) *
                                                                 std::sin(t * engine::kPi / 2)});
        }
        // Starts at 1 because the wind side already placed the crest; the height then falls to
        // about 46%, 15% and 0 of it.
        for (int i = 1; i <= 3; ++i) {
            float t = static_cast<float>(i) / 3;
            Extend(top, {x + width * (0.72f + 0.28f * t),
                         look.baseHeight + crest * (1 - t) * (1 - t * 0.5f) * (1 - t * 0.5f)});
        }
        x += width;
    }
    return CloseRow(std::move(top), look);
}

Outline Mesas(const BackgroundShapeLook& look, engine::Random& random) {
    Outline top{{look.left, look.baseHeight}};
    float x = look.left;
    while (x < look.right) {
        float gap = look.spacing * random.Range(0.3f, 0.8f);
        float width = look.spacing * random.Range(0.5f, 1.1f);
        float height = look.height * random.Range(0.55f, 1.0f);
        // With a width of 10 the side is 1.2: the ledge runs from 0.72 to 1.44, the top from 1.8
        // to 8.8, and the foot is back at 10.
        float side = width * 0.12f;
        float low = look.baseHeight + look.height * random.Range(0.0f, 0.1f);
        Extend(top, {x + gap * 0.5f, low});
        x += gap;
        Extend(top, {x, look.baseHeight});
        // A ledge part way up one side.
        Extend(top, {x + side * 0.6f, look.baseHeight + height * 0.55f});
        Extend(top, {x + side * 1.2f, look.baseHeight + height * 0.6f});
        Extend(top, {x + side * 1.5f, look.baseHeight + height});
        Extend(top, {x + width - side, look.baseHeight + height * random.Range(0.96f, 1.0f)});
        Extend(top, {x + width, look.baseHeight});
        x += width;
    }
    Extend(top, {look.right + 0.01f, look.baseHeight});
    return CloseRow(std::move(top), look);
}

Outline Spires(const BackgroundShapeLook& look, engine::Random& random) {
    float ground = look.baseHeight + look.height * 0.12f;
    Outline top{{look.left, ground}};
    float x = look.left + look.spacing * random.Range(0.2f, 0.8f);
    // The test uses look.size but a spire can be 1.3 times that wide, so the last may pass the
    // edge; Extend then drops the closing corner.
    while (x + look.size < look.right) {
        float width = look.size * random.Range(0.7f, 1.3f);
        float height = look.height * random.Range(0.45f, 1.0f);
        // The lean is at most 15% of the width, which keeps the corners in order: the second tip
        // corner reaches 0.75 at most, short of the next at 0.82.
        float lean = width * random.Range(-0.15f, 0.15f);
        Extend(top, {x, ground});
        Extend(top, {x + width * 0.2f, look.baseHeight + height * 0.55f});
        Extend(top, {x + width * 0.4f + lean, look.baseHeight + height});
        Extend(top, {x + width * 0.6f + lean, look.baseHeight + height * 0.97f});
        Extend(top, {x + width * 0.82f, look.baseHeight + height * 0.5f});
        Extend(top, {x + width, ground});
        x += width + look.spacing * random.Range(0.4f, 1.2f);
    }
    Extend(top, {look.right, ground});
    return CloseRow(std::move(top), look);
}

Outline Pines(const BackgroundShapeLook& look, engine::Random& random) {
    Outline top{{look.left, look.baseHeight}};
    float x = look.left + look.spacing * random.Range(0.0f, 0.5f);
    while (x + look.size < look.right) {
        float w = look.size * random.Range(0.8f, 1.2f);
        float h = look.height * random.Range(0.6f, 1.0f);
        float b = look.baseHeight;
        // Three tiers of branches narrowing to the tip; the trunk is hidden by the row.
        const Vector2 tiers[] = {{0.0f, 0.0f}, {0.02f, 0.12f}, {0.3f, 0.42f}, {0.2f, 0.42f},
                                 {0.4f, 0.7f}, {0.32f, 0.7f},  {0.5f, 1.0f},  {0.68f, 0.7f},
                                 {0.6f, 0.7f}, {0.8f, 0.42f},  {0.7f, 0.42f}, {0.98f, 0.12f},
                                 {1.0f, 0.0f}};
        for (Vector2 t : tiers) {
            // Not Extend: the tiers step back under the branches, as from 0.3 to 0.2, and Extend
            // would drop those corners.
            top.push_back({x + w * t.x, b + h * t.y});
        }
        x += w + std::max(0.02f, look.spacing * random.Range(0.0f, 1.0f) - w * 0.5f);
    }
    Extend(top, {look.right, look.baseHeight});
    return CloseRow(std::move(top), look);
}

Outline Trees(const BackgroundShapeLook& look, engine::Random& random) {
    Outline top{{look.left, look.baseHeight}};
    float x = look.left + look.spacing * random.Range(0.0f, 0.5f);
    while (x + look.size < look.right) {
        float r = look.size * 0.5f * random.Range(0.75f, 1.2f);
        float trunk = r * 0.28f;
        float centreX = x + r;
        // The crown stays above the ground however short the row, so the trunk never folds.
        float centreY = std::max(look.baseHeight + look.height * random.Range(0.7f, 1.0f) - r,
                                 look.baseHeight + r * 0.9f);
        // From the lower left, clockwise over the top, to the lower right: 290 degrees, leaving
        // the bottom open for the trunk.
        float start = 235 * engine::kPi / 180;
        float end = -55 * engine::kPi / 180;
        top.push_back({centreX - trunk / 2, look.baseHeight});
        // The trunk top is 0.78 r below the centre. With the centre at least 0.9 r above the base,
        // it stands at least 0.12 r clear of the ground, and the lowest crown corner about 0.08 r.
        top.push_back({centreX - trunk / 2, centreY - r * 0.78f});
        for (Vector2 p : Ellipse({centreX, centreY}, {r, r}, 14, start, end)) {
            top.push_back(p);
        }
        top.push_back({centreX + trunk / 2, centreY - r * 0.78f});
        top.push_back({centreX + trunk / 2, look.baseHeight});
        x += 2 * r + std::max(0.05f, look.spacing * random.Range(0.0f, 1.0f) - r);
    }
    Extend(top, {look.right, look.baseHeight});
    return CloseRow(std::move(top), look);
}

Outline Reeds(const BackgroundShapeLook& look, engine::Random& random) {
    Outline top{{look.left, look.baseHeight}};
    float x = look.left;
    float blade = look.size;
    while (x + blade * 2 < look.right) {
        float h = look.height * random.Range(0.4f, 1.0f);
        float lean = blade * random.Range(-0.4f, 0.4f);
        Extend(top, {x, look.baseHeight});
        // The tip falls between 0.1 and 0.9 of the blade's width, so x still rises and the corners
        // need no check.
        top.push_back({x + blade * 0.5f + lean, look.baseHeight + h});
        top.push_back({x + blade, look.baseHeight});
        // A blade's gap is at least its width, so leaning tips never cross.
        x += blade + std::max(blade, look.spacing * random.Range(0.1f, 1.0f));
    }
    Extend(top, {look.right, look.baseHeight});
    return CloseRow(std::move(top), look);
}

Outline Shards(const BackgroundShapeLook& look, engine::Random& random) {
    Outline top{{look.left, look.baseHeight}};
    float x = look.left;
    while (x < look.right) {
        float w = look.spacing * random.Range(0.6f, 1.2f);
        float h = look.height * random.Range(0.5f, 1.0f);
        // A tip at 0.25 to 0.75 keeps the corners in order: the one after it comes at 0.87 at the
        // latest, before the one at 0.94.
        float tip = random.Range(0.25f, 0.75f);
        Extend(top, {x + w * 0.08f, look.baseHeight + h * random.Range(0.3f, 0.6f)});
        Extend(top, {x + w * tip, look.baseHeight + h});
        Extend(top, {x + w * (tip + 0.12f), look.baseHeight + h * random.Range(0.7f, 0.9f)});
        Extend(top, {x + w * 0.94f, look.baseHeight + h * random.Range(0.2f, 0.5f)});
        Extend(top, {x + w, look.baseHeight});
        x += w;
    }
    return CloseRow(std::move(top), look);
}

std::vector<Outline> Boulders(const BackgroundShapeLook& look, engine::Random& random) {
    std::vector<Outline> pieces;
    float x = look.left + look.spacing * random.Range(0.0f, 1.0f);
    while (x < look.right) {
        Vector2 radii{look.size * random.Range(0.6f, 1.2f), look.height * random.Range(0.6f, 1.0f)};
        Outline rock;
        // A rough upper half; the lower half is sunk into the ground below the line.
        for (int i = 0; i <= 10; ++i) {
            float a = engine::kPi * static_cast<float>(i) / 10;
            float r = random.Range(0.85f, 1.05f);
            rock.push_back(
                {x + radii.x * std::cos(a) * r, look.baseHeight + radii.y * std::sin(a) * r});
        }
        // The arc went from right to left over the top, so the buried corners go left first, then
        // right.
        rock.push_back({x - radii.x * 0.9f, look.baseHeight - radii.y * 0.3f});
        rock.push_back({x + radii.x * 0.9f, look.baseHeight - radii.y * 0.3f});
        pieces.push_back(std::move(rock));
        x += look.spacing * random.Range(0.6f, 1.4f);
    }
    return pieces;
}

std::vector<Outline> Clouds(const BackgroundShapeLook& look, engine::Random& random) {
    // Puffs around a cloud's centre, as offsets and radii at scale 1.
    static constexpr float kPuffs[][4] = {{0, 0, 1.1f, 0.7f},
                                          {-0.9f, -0.2f, 0.8f, 0.5f},
                                          {0.95f, -0.22f, 0.85f, 0.48f},
                                          {0.3f, 0.35f, 0.7f, 0.55f}};
    std::vector<Outline> pieces;
    float x = look.left + look.spacing * random.Range(0.0f, 1.0f);
    while (x < look.right) {
        float scale = look.size * random.Range(0.7f, 1.2f);
        float y = look.baseHeight + look.height * random.Range(0.0f, 1.0f);
        // Each puff is an outline of its own and the puffs overlap; at scale 2 the second is
        // centred 1.8 left and 0.4 below the cloud's centre, with radii 1.6 and 1.
        for (const auto& puff : kPuffs) {
            Outline ellipse = Ellipse({x + puff[0] * scale, y + puff[1] * scale},
                                      {puff[2] * scale, puff[3] * scale}, 18, 0, 2 * engine::kPi);
            ellipse.pop_back();  // the last corner repeats the first
            pieces.push_back(std::move(ellipse));
        }
        x += look.spacing * random.Range(0.6f, 1.4f);
    }
    return pieces;
}

}  // namespace

std::vector<Outline> BackgroundShapeOutlines(const BackgroundShapeLook& look) {
    engine::Random random(look.seed);
    switch (look.kind) {
        case BackgroundShapeKind::hills:
            return {Hills(look, random)};
        case BackgroundShapeKind::peaks:
            return {Peaks(look, random)};
        case BackgroundShapeKind::dunes:
            return {Dunes(look, random)};
        case BackgroundShapeKind::mesas:
            return {Mesas(look, random)};
        case BackgroundShapeKind::spires:
            return {Spires(look, random)};
        case BackgroundShapeKind::pines:
            return {Pines(look, random)};
        case BackgroundShapeKind::trees:
            return {Trees(look, random)};
        case BackgroundShapeKind::reeds:
            return {Reeds(look, random)};
        case BackgroundShapeKind::shards:
            return {Shards(look, random)};
        case BackgroundShapeKind::boulders:
            return Boulders(look, random);
        case BackgroundShapeKind::clouds:
            return Clouds(look, random);
        case BackgroundShapeKind::disc: {
            // Uses no random draws: the look gives the centre as x and baseHeight, and size is the
            // radius.
            Outline disc =
                Ellipse({look.x, look.baseHeight}, {look.size, look.size}, 40, 0, 2 * engine::kPi);
            disc.pop_back();
            return {disc};
        }
    }
    return {};
}

}  // namespace Reachling
