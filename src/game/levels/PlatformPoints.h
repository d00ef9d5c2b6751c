#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class Shape2D;
class Transform;
}  // namespace engine

namespace Reachling {

// Authoring tool on a platform's 2D shape: turns the shape's corners into point objects that
// the level designer then moves into the steps' point lists. Nothing calls it in play.
class PlatformPoints : public engine::Component {
public:
    engine::TemplateRef pointPrefab;
    engine::Ref<engine::Shape2D> platform;
    std::vector<engine::Vector2> corners;
    engine::Ref<engine::Transform> pointsParent;

    // A point at every corner of the shape, nearest first to a point below and left of this
    // object, named "Point 1", "Point 2", ... under a new "Points" object on the shape.
    void GeneratePoints();
    // A copy of pointPrefab named "Point " and _index + 1, at _pos (world), under pointsParent.
    void AddTransform(engine::Vector3 _pos, int _index);

    void Awake() override;
};

}  // namespace Reachling
