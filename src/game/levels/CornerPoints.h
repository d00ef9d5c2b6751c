#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class Shape2D;
class Transform;
}  // namespace engine

namespace Reachling {

// The authoring step shared by platforms and blocks: one point object at every corner of a
// 2D shape, nearest first to a point below and left of `owner`, under a new "Points" object
// on the shape. `corners` receives the sorted corners; `pointsParent` the new "Points"
// object, replacing (and destroying at once) the one it held.
void GenerateCornerPoints(const engine::Shape2D& shape, const engine::Transform& owner,
                          const engine::TemplateRef& pointPrefab,
                          std::vector<engine::Vector2>& corners,
                          engine::Ref<engine::Transform>& pointsParent);

// A copy of `pointPrefab` (an empty object when there is none) named "Point " and `index` + 1,
// at the world position `position`, under `parent`.
engine::GameObject& AddCornerPoint(const engine::TemplateRef& pointPrefab, engine::Vector3 position,
                                   int index, engine::Transform* parent);

}  // namespace Reachling
