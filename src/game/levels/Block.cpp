/*
 * Puts corner points on the Shape2D that Awake finds beside the block; GeneratePoints does nothing
 * until one is found, while AddTransform places a single point without the shape.
 */
#include "game/levels/Block.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/CornerPoints.h"

namespace Reachling {

void Block::Awake() {
    block = GetComponent<engine::Shape2D>();
}

void Block::GeneratePoints() {
    if (engine::Shape2D* shape = block.Get()) {
        GenerateCornerPoints(*shape, transform(), pointPrefab, corners, pointsParent);
    }
}

void Block::AddTransform(engine::Vector3 _pos, int _index) {
    AddCornerPoint(pointPrefab, _pos, _index, pointsParent.Get());
}

}  // namespace Reachling
