#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Enums.h"
#include "game/core/SpriteLook.h"

namespace Reachling::Settings {

// The zone widths of one target size, in world units; the five zones sit side by side.
struct TargetSizeLook {
    TargetSize size = TargetSize::Medium;
    float good = 0.5f;
    float great = 0.4f;
    float perfect = 0.3f;

    float totalWidth() const { return 2 * good + 2 * great + perfect; }

    template <class V>
    void VisitFields(V& v) {
        v("size", size);
        v("good", good);
        v("great", great);
        v("perfect", perfect);
    }
};

// The body under the zones: a cap that reads as the platform's top and a pillar below it that
// shows only where no ground covers it.
struct TargetPlatformLook {
    // How far the cap reaches past the outer zones on each side.
    float margin = 0.1f;
    // Cap layers from the top down; each spans the zones plus the margin, its own size.y high.
    std::vector<SpriteLook> cap;
    MaterialLook pillarMaterial;
    float pillarInset = 0.1f;
    float pillarTop = -0.3f;
    float pillarDepth = 12;
    std::string pillarSortingLayer = "Default";
    int pillarSortingOrder = -10;

    template <class V>
    void VisitFields(V& v) {
        v("margin", margin);
        v("cap", cap);
        v("pillarMaterial", pillarMaterial);
        v("pillarInset", pillarInset);
        v("pillarTop", pillarTop);
        v("pillarDepth", pillarDepth);
        v("pillarSortingLayer", pillarSortingLayer);
        v("pillarSortingOrder", pillarSortingOrder);
    }
};

// The glows over the zones: one skeleton, tinted per zone kind and stretched to its zone.
struct TargetGlowLook {
    std::string skeleton;
    float height = 1;
    engine::Color goodColor = engine::Color::White();
    engine::Color greatColor = engine::Color::White();
    engine::Color perfectColor = engine::Color::White();
    int sortingOrder = 1;

    template <class V>
    void VisitFields(V& v) {
        v("skeleton", skeleton);
        v("height", height);
        v("goodColor", goodColor);
        v("greatColor", greatColor);
        v("perfectColor", perfectColor);
        v("sortingOrder", sortingOrder);
    }
};

// The zones for colour-blind players: far apart in lightness, the great zones striped and the
// good ones dotted, so no zone is known by its hue alone.
struct TargetZonePalette {
    engine::Color goodColor = engine::HexColor(0x1E3A8A);
    engine::Color greatColor = engine::HexColor(0xF59E0B);
    engine::Color perfectColor = engine::HexColor(0xFFF7D1);
    engine::Color patternColor = engine::HexColor(0x0B1026, 0.55f);

    template <class V>
    void VisitFields(V& v) {
        v("goodColor", goodColor);
        v("greatColor", greatColor);
        v("perfectColor", perfectColor);
        v("patternColor", patternColor);
    }
};

// Everything the three target templates share, and the zone widths of each.
struct TargetLook {
    std::vector<TargetSizeLook> sizes;
    std::string sortingLayer = "Target";
    // The zone bars: their top is the platform's surface.
    float zoneHeight = 0.16f;
    int zoneSortingOrder = 2;
    engine::Color goodColor = engine::Color::White();
    engine::Color greatColor = engine::Color::White();
    engine::Color perfectColor = engine::Color::White();
    engine::Color flashColor = engine::Color::White();
    float flashSpeed = 0.1f;
    TargetZonePalette colorBlind;
    // The physics layer the zones look for the character on.
    std::string snakeLayer = "Snake";
    TargetPlatformLook platform;
    TargetGlowLook glow;
    std::string greatHitAnimation;
    std::string greatIdleAnimation;
    std::string perfectHitAnimation;
    std::string perfectIdleAnimation;
    std::string hideAnimation;
    // The sparkle skeleton over the perfect zone and its looping animation.
    std::string perfectSparkleSkeleton;
    std::string perfectSparkleAnimation;
    engine::Vector2 perfectSparklePosition;
    ParticleLook perfectParticles;
    ParticleLook perfectParticles2;
    // Templates the authoring operations copy, by name.
    std::string targetDestinationPrefab;
    std::string movingTargetBasePrefab;
    std::string additonalCameraTargetPrefab;
    std::string bossTargetPointPrefab;

    template <class V>
    void VisitFields(V& v) {
        v("sizes", sizes);
        v("sortingLayer", sortingLayer);
        v("zoneHeight", zoneHeight);
        v("zoneSortingOrder", zoneSortingOrder);
        v("goodColor", goodColor);
        v("greatColor", greatColor);
        v("perfectColor", perfectColor);
        v("flashColor", flashColor);
        v("flashSpeed", flashSpeed);
        v("colorBlind", colorBlind);
        v("snakeLayer", snakeLayer);
        v("platform", platform);
        v("glow", glow);
        v("greatHitAnimation", greatHitAnimation);
        v("greatIdleAnimation", greatIdleAnimation);
        v("perfectHitAnimation", perfectHitAnimation);
        v("perfectIdleAnimation", perfectIdleAnimation);
        v("hideAnimation", hideAnimation);
        v("perfectSparkleSkeleton", perfectSparkleSkeleton);
        v("perfectSparkleAnimation", perfectSparkleAnimation);
        v("perfectSparklePosition", perfectSparklePosition);
        v("perfectParticles", perfectParticles);
        v("perfectParticles2", perfectParticles2);
        v("targetDestinationPrefab", targetDestinationPrefab);
        v("movingTargetBasePrefab", movingTargetBasePrefab);
        v("additonalCameraTargetPrefab", additonalCameraTargetPrefab);
        v("bossTargetPointPrefab", bossTargetPointPrefab);
    }
};

// The marker templates the target's authoring operations copy.
struct TargetMarkerLook {
    // The ghost under a destination: a faint copy of a target's zone bar.
    SpriteLook ghost;
    // The base under a moving target, as a ground outline (a rectangle of this size, its top
    // at the base's origin).
    engine::Vector2 baseSize = {2, 1};
    // The base's bottom edge as a share of its top edge.
    float baseTaper = 1;
    // The boss's waypoint marker, the point's first child.
    SpriteLook bossPoint;
    std::string sortingLayer = "Target";

    template <class V>
    void VisitFields(V& v) {
        v("ghost", ghost);
        v("baseSize", baseSize);
        v("baseTaper", baseTaper);
        v("bossPoint", bossPoint);
        v("sortingLayer", sortingLayer);
    }
};

}  // namespace Reachling::Settings
