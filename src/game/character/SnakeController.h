#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Enums.h"

namespace Reachling {

class Snake;

// Turns touches and the up-arrow key into one extension and one release per attempt, and
// drops a held character when the application loses focus.
class SnakeController : public engine::Component {
public:
    bool extending = false;
    bool released = false;
    engine::Ref<Snake> snake;
    bool applicationIsFocused = true;

    // Reads this frame's input while the game state is Play.
    void ReadInput();
    void Init() { released = false; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Extend();
    void Release();
    void OnApplicationOutOfFocus();
    void OnApplicationBackInFocus();
    bool subscribed_ = false;
    // What the focus loss paused, to give back when focus returns: the store or a level
    // set-up must not turn into play.
    GameState stateBeforeFocusLoss_ = GameState::Play;
    unsigned stateChangesAtFocusLoss_ = 0;
    bool pausedForFocus_ = false;
};

}  // namespace Reachling
