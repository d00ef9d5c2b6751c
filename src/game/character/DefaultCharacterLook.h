#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/SpriteLook.h"

namespace Reachling::Settings {

// How the default character is built and drawn: its body line, its face and the collider the
// target zones look for.
struct DefaultCharacterLook {
    float width = 0.45f;
    MaterialLook bodyMaterial;
    float bodyTextureScale = 10;
    bool extraLine = false;
    engine::Vector2 line2PointOffset;
    engine::Color line2Color = engine::Color::Clear();
    // Local positions under the character's root while it stands.
    engine::Vector2 headPosition = {0, 0.6f};
    engine::Vector2 tailPosition;
    // The face: children of the eyes object, in drawing order. The body line sorts at order 0
    // of its layer, so parts below 0 show only round its edge.
    std::vector<SpriteLook> face;
    std::string faceSortingLayer = "Snake Face";
    // The head's collider, on the named physics layer.
    engine::Vector2 colliderSize = {0.1f, 0.1f};
    std::string colliderLayer = "Snake";
    // Body points made up front at every level set-up.
    int segmentPoolSize = 20;

    template <class V>
    void VisitFields(V& v) {
        v("width", width);
        v("bodyMaterial", bodyMaterial);
        v("bodyTextureScale", bodyTextureScale);
        v("extraLine", extraLine);
        v("line2PointOffset", line2PointOffset);
        v("line2Color", line2Color);
        v("headPosition", headPosition);
        v("tailPosition", tailPosition);
        v("face", face);
        v("faceSortingLayer", faceSortingLayer);
        v("colliderSize", colliderSize);
        v("colliderLayer", colliderLayer);
        v("segmentPoolSize", segmentPoolSize);
    }
};

}  // namespace Reachling::Settings
