/*
 * Swaps a drawn shape for a mesh in one pass: the outline is taken first, then handed either to
 * the pattern or to a new PolygonMesh, and the converter removes itself last.
 */
#include "game/levels/PlatformConverter.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/PlatformPattern.h"
#include "game/levels/ShapeOutline.h"

namespace Reachling {

void PlatformConverter::ConvertShapes() {
    if (auto* shape = GetComponent<engine::Shape2D>()) {
        // Take destroys the shape, so `shape` dangles from here on and only `taken` may be read.
        ShapeOutline taken = ShapeOutline::Take(*shape);
        if (auto* pattern = GetComponent<PlatformPattern>()) {
            pattern->GenerateTextureRuntime(taken.outline, taken.sortingOrder,
                                            taken.sortingLayerID);
        } else {
            std::move(taken).AddPolygonMesh(gameObject(), engine::Color::Black());
        }
    }
    engine().DestroyImmediate(this);
}

}  // namespace Reachling
