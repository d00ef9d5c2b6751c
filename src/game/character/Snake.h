#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Reachling {

namespace Settings {
struct SnakeSettings;
}

class SnakeController;
class SnakeEvents;
class SnakeMotor;
class SnakeRenderer;
class SnakeSegmentPool;

// The character: its object carries this component beside the motor, renderer, controller,
// events and segment pool. Concrete characters derive from it and override the hooks.
class Snake : public engine::Component {
public:
    const Settings::SnakeSettings* settings = nullptr;
    bool isMainSnake = true;
    engine::Ref<SnakeRenderer> snakeRenderer;
    engine::Ref<SnakeMotor> snakeMotor;
    engine::Ref<SnakeController> snakeController;
    engine::Ref<SnakeEvents> snakeEvents;
    engine::Ref<SnakeSegmentPool> snakeSegmentPool;

    // Prepares the character for a level. The pool comes first: the motor takes body points
    // from it.
    void Init();

    // Hooks, in slot order. Overrides of the first two call the base first.
    virtual void OnCreated();
    virtual void OnFrame();
    virtual void OnContinue() {}
    virtual void OnReset() {}
    virtual void OnDrop() {}
    virtual void OnExtend() {}
    virtual void OnRetractStart() {}
    virtual void OnMoveForwardStepComplete() {}
    virtual void OnMoveBackwardStepComplete() {}
    virtual void OnGroundHit() {}
    virtual void OnUpdate() {}

    // Calls a hook and notes it in the trace; the motor, the renderer and the flows call hooks
    // this way.
    void CallHook(void (Snake::*hook)(), const char* name);

    void Awake() override { OnCreated(); }
    void Update() override { OnFrame(); }
};

}  // namespace Reachling
