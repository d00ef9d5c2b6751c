/*
 * Passes a shape's corners and a point template to the shared corner point helpers. The shape is
 * looked up once in Awake.
 */
#include "game/levels/PlatformPoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/CornerPoints.h"

namespace Reachling {

void PlatformPoints::Awake() {
    platform = GetComponent<engine::Shape2D>();
}

void PlatformPoints::GeneratePoints() {
    // Before Awake, or without a shape on the object, this does nothing.
    if (engine::Shape2D* shape = platform.Get()) {
        GenerateCornerPoints(*shape, transform(), pointPrefab, corners, pointsParent);
    }
}

void PlatformPoints::AddTransform(engine::Vector3 _pos, int _index) {
    AddCornerPoint(pointPrefab, _pos, _index, pointsParent.Get());
}

}  // namespace Reachling
