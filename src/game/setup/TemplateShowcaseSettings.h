#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Reachling::Settings {

// A still scene of the game's templates, as one level moment: backdrop, ground strip, a
// ground outline, one target with the finish flag and the character standing (or rising)
// on its start.
struct TemplateShowcaseSettings {
    int width = 540;
    int height = 1170;
    float cameraSize = 8;
    engine::Vector2 cameraPosition;
    // The level's ground, in world units, either winding.
    std::vector<engine::Vector2> ground;
    float groundExtensionTop = -6;
    // Where the character stands and the target's centre, both on the ground's surface.
    engine::Vector2 startPoint;
    engine::Vector2 targetPoint;
    std::string target = "MediumTarget";
    // How far the head is raised above its standing height.
    float headRise = 0;
    // Frames run before the picture is taken, so glows and particles are under way.
    int warmUpFrames = 30;

    template <class V>
    void VisitFields(V& v) {
        v("width", width);
        v("height", height);
        v("cameraSize", cameraSize);
        v("cameraPosition", cameraPosition);
        v("ground", ground);
        v("groundExtensionTop", groundExtensionTop);
        v("startPoint", startPoint);
        v("targetPoint", targetPoint);
        v("target", target);
        v("headRise", headRise);
        v("warmUpFrames", warmUpFrames);
    }
};

}  // namespace Reachling::Settings
