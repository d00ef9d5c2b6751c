/*
 * Redraws a straight line between two transforms each frame, once the line and both ends are set.
 */
#include "game/character/SnakeFixedTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace Reachling {

void SnakeFixedTexture::Awake() {
    if (!lRenderer) {
        lRenderer = GetComponent<engine::LineRenderer>();
    }
}

void SnakeFixedTexture::Update() {
    engine::LineRenderer* line = lRenderer.Get();
    if (!line || !a || !b) {
        return;
    }
    if (line->positionCount() != 2) {
        line->SetPositionCount(2);
    }
    line->SetPosition(0, a->position());
    line->SetPosition(1, b->position());
    // Ends at (0, 0) and (3, 4) are 5 apart, which gives a scale of 10; depth is ignored.
    float length = engine::Vector2::Distance(a->position().xy(), b->position().xy());
    line->material().mainTextureScale = {2 * length, 1};
}

}  // namespace Reachling
