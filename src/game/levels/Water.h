#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/TriggerListener2D.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Reachling {

// A water hazard: the main character's head touching it while the body falls ends the
// attempt as a miss. It acts at most once per throw, so one splash never spends the extra
// life and fails the level, and touching it at any other moment (standing, travelling,
// pulling back) does nothing.
class Water : public engine::Component, public engine::TriggerListener2D {
public:
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> surface;
    float waterHeight = 0.01173258f;
    float width = 1;
    float height = 0.4145462f;

    // Scales `surface` to (width, waterHeight) and `body` to (width, height).
    void ApplySize();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    // The throw (the character's move count) that water last ended; -1 for none.
    int spentThrow_ = -1;
};

}  // namespace Reachling
