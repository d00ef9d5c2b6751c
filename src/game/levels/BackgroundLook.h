#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Settings.h"
#include "game/core/SpriteLook.h"

namespace Reachling::Settings {

// The silhouettes a background is drawn from. Rows run across the whole background and are
// filled down to the bottom; the others are separate pieces along a line or in the sky.
enum class BackgroundShapeKind {
    hills,     // a row of rolling hills
    peaks,     // a row of jagged mountains
    dunes,     // a row of dunes, gentle on the left of each crest and steep on the right
    mesas,     // a row of flat-topped tablelands with steep sides
    spires,    // a row of tall thin rock needles on a low base
    pines,     // a row of pointed trees
    trees,     // a row of round-crowned trees
    reeds,     // a row of thin blades, as in a marsh
    shards,    // a row of tilted ice blocks
    boulders,  // separate rounded rocks standing on the line
    clouds,    // separate clouds of overlapping puffs
    disc,      // one disc: a sun or a moon
};
inline constexpr engine::EnumName<BackgroundShapeKind> kBackgroundShapeKindNames[] = {
    {BackgroundShapeKind::hills, "hills"},   {BackgroundShapeKind::peaks, "peaks"},
    {BackgroundShapeKind::dunes, "dunes"},   {BackgroundShapeKind::mesas, "mesas"},
    {BackgroundShapeKind::spires, "spires"}, {BackgroundShapeKind::pines, "pines"},
    {BackgroundShapeKind::trees, "trees"},   {BackgroundShapeKind::reeds, "reeds"},
    {BackgroundShapeKind::shards, "shards"}, {BackgroundShapeKind::boulders, "boulders"},
    {BackgroundShapeKind::clouds, "clouds"}, {BackgroundShapeKind::disc, "disc"}};
inline const auto& SettingNames(BackgroundShapeKind) {
    return kBackgroundShapeKindNames;
}

// One element of a background: a kind of silhouette, where it stands, its size and colour,
// and the background layer that gives it its parallax depth.
struct BackgroundShapeLook {
    std::string name;
    BackgroundShapeKind kind = BackgroundShapeKind::hills;
    // The engine layer (the four background layers are 11 to 14).
    int layer = 12;
    int sortingOrder = 0;
    engine::Color color = engine::Color::White();
    // The span across, in world units: enough for the longest level at the slowest layer.
    float left = -30;
    float right = 160;
    // The line the row or the pieces stand on; a disc's or a cloud's centre height.
    float baseHeight = 0;
    // How far the features reach above the line (a row's amplitude, a piece's height).
    float height = 3;
    // The mean distance between features.
    float spacing = 6;
    // A feature's width; a disc's radius; a cloud's scale.
    float size = 1;
    // Rows are filled down to here.
    float bottom = -30;
    // The same seed gives the same silhouette.
    uint32_t seed = 1;
    // For a disc: where it sits across.
    float x = 0;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("kind", kind);
        v("layer", layer);
        v("sortingOrder", sortingOrder);
        v("color", color);
        v("left", left);
        v("right", right);
        v("baseHeight", baseHeight);
        v("height", height);
        v("spacing", spacing);
        v("size", size);
        v("bottom", bottom);
        v("seed", seed);
        v("x", x);
    }
    template <class Reader>
    bool CheckFields(Reader& reader) const {
        // Bounds that keep the outlines to a few hundred corners each.
        return reader.CheckRange("right", right - left, 1, 1000) &&
               reader.CheckRange("spacing", spacing, 0.1, 200) &&
               reader.CheckRange("size", size, 0.05, 100) &&
               reader.CheckRange("height", height, 0, 100) &&
               reader.CheckRange("layer", layer, 0, 31);
    }
};

// One background template: a sky behind everything and the silhouettes, in drawing order.
struct BackgroundLook {
    std::string name;
    SpriteLook sky;
    std::vector<BackgroundShapeLook> shapes;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("sky", sky);
        v("shapes", shapes);
    }
    template <class Reader>
    bool CheckFields(Reader& reader) const {
        if (name.empty()) {
            return reader.FailField("name", "a background needs a name");
        }
        return true;
    }
};

// A theme's file of backgrounds (assets/world/backgrounds/).
struct BackgroundFileLook {
    std::string sortingLayer = "Background";
    std::vector<BackgroundLook> backgrounds;

    template <class V>
    void VisitFields(V& v) {
        v("sortingLayer", sortingLayer);
        v("backgrounds", backgrounds);
    }
};

}  // namespace Reachling::Settings
