/*
 * Raises a character event, writing it to an open trace before the listeners run, so records keep
 * their order.
 */
#include "game/character/SnakeEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"

namespace Reachling {

void SnakeEvents::Raise(engine::Event<>& event, const char* name) {
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("snake_event", {{"character", gameObject().name()}, {"event", name}});
    }
    event.Invoke();
}

}  // namespace Reachling
