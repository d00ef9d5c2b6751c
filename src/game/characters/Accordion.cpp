/*
 * Folds the character onto its side when it is let go and stands it up again on reset. OnCreated
 * records the body's rest position, OnDrop shifts the parts and starts the turn, and OnReset
 * undoes both.
 */
#include "game/characters/Accordion.h"

#include "engine/core/Log.h"
#include "game/character/SnakeRenderer.h"
#include "game/characters/FallOver.h"

namespace Reachling {

void Accordion::OnCreated() {
    Snake::OnCreated();
    if (SnakeRenderer* renderer = snakeRenderer.Get(); renderer && renderer->body) {
        originalBodyLocPos = renderer->body->localPosition().xy();
    }
}

void Accordion::Start() {
    engine::Log::Info("Accordion");
}

void Accordion::OnReset() {
    // Ended first so that the turn is no longer running when the pose is restored.
    dropTweens.End();
    SnakeRenderer* renderer = snakeRenderer.Get();
    if (renderer && renderer->body) {
        renderer->body->SetLocalPosition(engine::Vector3(originalBodyLocPos));
    }
    StandUp(renderer);
}

void Accordion::OnDrop() {
    SnakeRenderer* renderer = snakeRenderer.Get();
    if (!renderer || !renderer->body || !renderer->tail || !renderer->movingBody) {
        return;
    }
    engine::Transform& body = *renderer->body;
    engine::Transform& tail = *renderer->tail;
    engine::Transform& moving = *renderer->movingBody;
    body.SetLocalPosition({0.5f, body.localPosition().y, 0});
    // The tail takes the body's y, so both lie level: a body at 0.4 puts the tail at 0.4.
    tail.SetLocalPosition({tail.localPosition().x, body.localPosition().y, 0});
    moving.SetLocalPosition({moving.localPosition().x, 0.351f, 0});
    dropTweens.Turn(&moving, -90, 0.2f);
}

}  // namespace Reachling
