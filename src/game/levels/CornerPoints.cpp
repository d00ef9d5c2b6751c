/*
 * Reads a 2D shape's corners in world space, sorts them by distance and builds a numbered point
 * object for each under a fresh parent. GenerateCornerPoints replaces the earlier parent and hands
 * each sorted corner to AddCornerPoint, so the order of the list and the numbers in the names
 * agree.
 */
#include "game/levels/CornerPoints.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/shapes/Shape2D.h"

namespace Reachling {

using engine::Vector2;

void GenerateCornerPoints(const engine::Shape2D& shape, const engine::Transform& owner,
                          const engine::TemplateRef& pointPrefab, std::vector<Vector2>& corners,
                          engine::Ref<engine::Transform>& pointsParent) {
    corners.clear();
    for (int i = 0; i < shape.vertexCount(); ++i) {
        corners.push_back(shape.WorldVertex(i).xy());
    }
    engine::Vector3 at = owner.position();
    engine::Vector3 scale = owner.localScale();
    // An owner at (10, 2) with scale (4, 1) gives the reference (6, 1). A 4 by 1 box around that
    // owner then sorts as bottom left, top left, bottom right, top right.
    Vector2 reference{at.x - scale.x, at.y - scale.y};
    // Stable, so corners as far from the reference as each other keep the shape's order.
    std::stable_sort(corners.begin(), corners.end(), [reference](Vector2 a, Vector2 b) {
        return Vector2::Distance(a, reference) < Vector2::Distance(b, reference);
    });
    engine::Engine& engine = shape.engine();
    // Destroyed at once, so the old and the new "Points" never stand side by side on the shape.
    if (engine::Transform* old = pointsParent.Get()) {
        engine.DestroyImmediate(&old->gameObject());
    }
    engine::GameObject& points = engine.CreateObject("Points", &shape.transform());
    pointsParent = &points.transform();
    for (size_t i = 0; i < corners.size(); ++i) {
        AddCornerPoint(pointPrefab, {corners[i].x, corners[i].y, 0}, static_cast<int>(i),
                       &points.transform());
    }
}

engine::GameObject& AddCornerPoint(const engine::TemplateRef& pointPrefab, engine::Vector3 position,
                                   int index, engine::Transform* parent) {
    const engine::Template* source = pointPrefab.Resolve();
    engine::GameObject* point = source ? engine::Instantiate(*source, position) : nullptr;
    // Reached when the reference resolves to nothing or no copy was made; the caller gets an
    // object either way.
    if (!point) {
        engine::Engine& engine = parent ? parent->engine() : engine::Engine::Current();
        point = &engine.CreateObject("Point");
    }
    point->SetName("Point " + std::to_string(index + 1));
    // Placed in the world before it is parented, and parented keeping that place, so the parent's
    // own position and scale do not shift the point.
    point->transform().SetPosition(position);
    point->transform().SetParent(parent, true);
    return *point;
}

}  // namespace Reachling
