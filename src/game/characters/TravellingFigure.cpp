/*
 * Moves the first child of the moving body between its original place and the body's origin.
 */
#include "game/characters/TravellingFigure.h"

#include "game/character/SnakeRenderer.h"

namespace Reachling {

void TravellingFigure::Find(const SnakeRenderer* renderer) {
    // With nothing found, animatedBody is left as it was; while it is empty, Rest and Travel do
    // nothing.
    if (!renderer || !renderer->movingBody || renderer->movingBody->children().empty()) {
        return;
    }
    animatedBody = renderer->movingBody->children().front();
    originalLocalPos = animatedBody->localPosition().xy();
}

void TravellingFigure::Rest() {
    if (animatedBody) {
        animatedBody->SetLocalPosition(engine::Vector3(originalLocalPos));
    }
}

void TravellingFigure::Travel() {
    if (animatedBody) {
        animatedBody->SetLocalPosition({0, 0, 0});
    }
}

}  // namespace Reachling
