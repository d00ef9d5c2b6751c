/*
 * Shifts registered background objects sideways as the camera moves. Objects enter the list
 * through SortBackgroundObjects, which sets the depth that Update later uses as the movement
 * factor. Update compares the camera with prevPos, so that position must be current whenever
 * movement is switched on.
 */
#include "game/levels/Parallaxing.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Reachling {

using engine::Vector3;

void Parallaxing::Start() {
    prevPos = transform().position();
    if (engine::Transform* scenery = background.Get()) {
        for (engine::Transform* child : scenery->children()) {
            SortBackgroundObjects(*child);
        }
        startParallaxing = true;
    }
}

void Parallaxing::Init() {
    backgrounds.clear();
    startParallaxing = false;
}

void Parallaxing::SortBackgroundObjects(engine::Transform& _background) {
    Vector3 p = _background.position();
    float z = p.z;
    int layer = _background.gameObject().layer();
    if (layer == bgLayer1) {
        z = zPosition.BGLayer1;
    } else if (layer == bgLayer2) {
        z = zPosition.BGLayer2;
    } else if (layer == bgLayer3) {
        z = zPosition.BGLayer3;
    } else if (layer == bgLayer4) {
        z = zPosition.BGLayer4;
    }
    // An object on none of the four layers keeps its own z, which then serves as its factor.
    _background.SetPosition({p.x, p.y, z});
    backgrounds.emplace_back(&_background);
}

void Parallaxing::StartParallaxing() {
    // Taken again here so that camera travel made while parallax was off does not arrive as one
    // jump.
    prevPos = transform().position();
    startParallaxing = true;
}

void Parallaxing::Update() {
    if (!startParallaxing) {
        return;
    }
    Vector3 now = transform().position();
    float dx = now.x - prevPos.x;
    float t = std::min(1.0f, smoothing * engine().time().deltaTime);
    for (const auto& ref : backgrounds) {
        if (engine::Transform* b = ref.Get()) {
            Vector3 p = b->position();
            // With dx = 2, z = 0.5 and t = 0.25 the target lies 1 unit away and the object moves
            // 0.25 this frame.
            Vector3 target{p.x + dx * p.z, p.y, p.z};
            b->SetPosition(Vector3::Lerp(p, target, t));
        }
    }
    prevPos = now;
}

}  // namespace Reachling
