/*
 * Forwards static 2D queries to the PhysicsWorld2D module of the current engine. The world is
 * looked up anew at each call, so no state is kept here and the answer follows whichever engine is
 * current.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

PhysicsWorld2D& Physics2D::world() {
    return Engine::Current().Module<PhysicsWorld2D>();
}

int Physics2D::BoxCast(Vector2 origin, Vector2 size, float angleDegrees, Vector2 direction,
                       float distance, LayerMask layerMask, RaycastHit2D* results, int maxResults) {
    return world().BoxCast(origin, size, angleDegrees, direction, distance, layerMask, results,
                           maxResults);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask layerMask) {
    return world().OverlapPoint(point, layerMask);
}

int Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask layerMask,
                          Collider2D** results, int maxResults) {
    return world().OverlapBox(center, size, angleDegrees, layerMask, results, maxResults);
}

int Physics2D::NameToLayer(std::string_view name) {
    return world().layerNames().NameToLayer(name);
}

// Unknown names add no bit. If none is known the mask is empty, and a query given that mask finds
// nothing.
LayerMask Physics2D::GetMask(std::initializer_list<std::string_view> names) {
    return world().layerNames().GetMask(names);
}

}  // namespace engine
