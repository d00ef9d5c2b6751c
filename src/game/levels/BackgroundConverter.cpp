/*
 * Swaps 2D shapes for polygon meshes in two passes: it first lists the objects that carry shapes,
 * then converts each object once.
 */
#include "game/levels/BackgroundConverter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/ShapeOutline.h"

namespace Reachling {

void BackgroundConverter::ConvertShapes() {
    std::vector<engine::Shape2D*> shapes;
    gameObject().GetComponentsInChildren(shapes, true);
    std::vector<engine::GameObject*> objects;
    for (engine::Shape2D* shape : shapes) {
        // An object with several shapes is listed once, because the second pass works per object.
        if (std::find(objects.begin(), objects.end(), &shape->gameObject()) == objects.end()) {
            objects.push_back(&shape->gameObject());
        }
    }
    for (engine::GameObject* object : objects) {
        ShapeOutline taken = ShapeOutline::Take(*object->GetComponent<engine::Shape2D>());
        // The colour is copied out before `taken` is given up as an rvalue.
        engine::Color color = taken.fillColor;
        std::move(taken).AddPolygonMesh(*object, color);
    }
    engine().DestroyImmediate(this);
}

}  // namespace Reachling
