#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class PhysicsWorld2D;

// The 2D queries of the running engine (Engine::Current()); see PhysicsWorld2D for what each
// promises.
class Physics2D {
public:
    static PhysicsWorld2D& world();

    static int BoxCast(Vector2 origin, Vector2 size, float angleDegrees, Vector2 direction,
                       float distance, LayerMask layerMask, RaycastHit2D* results, int maxResults);
    static Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask = LayerMask::Everything());
    static int OverlapBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask layerMask,
                          Collider2D** results, int maxResults);

    // The layer with this name in the world's layer names, or -1.
    static int NameToLayer(std::string_view name);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
