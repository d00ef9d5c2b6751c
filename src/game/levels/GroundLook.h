#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/SpriteLook.h"

namespace Reachling::Settings {

// How a ground outline is drawn: a textured body and a band along every edge that faces up
// (grass on earth, a light rim on rock).
struct GroundLook {
    // Texture coordinates are world units, so the material's texture scale is repeats per unit.
    MaterialLook bodyMaterial;
    MaterialLook bandMaterial;
    float bandDepth = 0.4f;
    // How far the band reaches above its edge.
    float bandLift = 0.04f;
    // An edge gets the band when its outward normal points at least this much up.
    float topFacing = 0.5f;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    template <class V>
    void VisitFields(V& v) {
        v("bodyMaterial", bodyMaterial);
        v("bandMaterial", bandMaterial);
        v("bandDepth", bandDepth);
        v("bandLift", bandLift);
        v("topFacing", topFacing);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
    }
};

// The ground strip below a level: a wide rectangle whose top edge is the strip's origin.
struct GroundExtensionLook {
    float left = -40;
    float right = 400;
    float depth = 30;

    template <class V>
    void VisitFields(V& v) {
        v("left", left);
        v("right", right);
        v("depth", depth);
    }
};

// A row of rolling hills across the backdrop: a sum of two waves over a base height, filled
// down to `bottom`, coloured from `topColor` at the crest to `bottomColor` at the foot.
struct HillLayerLook {
    std::string name;
    float baseHeight = 0;
    engine::Vector2 amplitudes = {1, 0.5f};
    engine::Vector2 wavelengths = {20, 7};
    engine::Vector2 phases;
    float bottom = -20;
    float step = 0.5f;
    engine::Color topColor = engine::Color::White();
    engine::Color bottomColor = engine::Color::White();
    int sortingOrder = 0;
    // The engine layer, so a parallax can tell the rows apart.
    int layer = 0;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("baseHeight", baseHeight);
        v("amplitudes", amplitudes);
        v("wavelengths", wavelengths);
        v("phases", phases);
        v("bottom", bottom);
        v("step", step);
        v("topColor", topColor);
        v("bottomColor", bottomColor);
        v("sortingOrder", sortingOrder);
        v("layer", layer);
    }
};

// A cloud: the same puffs at every place, scaled.
struct CloudLook {
    engine::Vector2 position;
    float scale = 1;

    template <class V>
    void VisitFields(V& v) {
        v("position", position);
        v("scale", scale);
    }
};

// The plain backdrop behind every level: a sky, a few sprites (a sun), hills and clouds.
struct BackdropLook {
    std::string sortingLayer = "Background";
    SpriteLook sky;
    std::vector<SpriteLook> sprites;
    float left = -40;
    float right = 400;
    std::vector<HillLayerLook> hills;
    // One cloud's puffs, around its place.
    std::vector<SpriteLook> cloudPuffs;
    std::vector<CloudLook> clouds;
    int cloudLayer = 0;

    template <class V>
    void VisitFields(V& v) {
        v("sortingLayer", sortingLayer);
        v("sky", sky);
        v("sprites", sprites);
        v("left", left);
        v("right", right);
        v("hills", hills);
        v("cloudPuffs", cloudPuffs);
        v("clouds", clouds);
        v("cloudLayer", cloudLayer);
    }
};

// The ground and backdrop templates' file.
struct GroundTemplatesLook {
    GroundLook ground;
    GroundExtensionLook groundExtension;
    BackdropLook backdrop;

    template <class V>
    void VisitFields(V& v) {
        v("ground", ground);
        v("groundExtension", groundExtension);
        v("backdrop", backdrop);
    }
};

}  // namespace Reachling::Settings
