#pragma once

#include "engine/core/Event.h"
#include "game/core/Accessible.h"
#include "game/core/Enums.h"

namespace Reachling {

// Holds the global game state and turns the application's focus changes into the two
// focus events the character's controller listens to.
class GameStateManager : public Accessible<GameStateManager> {
public:
    using OnApplicationOutOfFocus = engine::Event<>;
    using OnApplicationBackInFocus = engine::Event<>;

    GameState gameState = GameState::Play;
    OnApplicationOutOfFocus onApplicationOutOfFocus;
    OnApplicationBackInFocus onApplicationBackInFocus;
    bool outOfFocus = false;

    void SetGameState(GameState _state);
    // How many times the state was set; lets a caller tell whether anyone set it since.
    unsigned stateChanges() const { return stateChanges_; }
    void ShowGameOver();
    void ContinueAfterAds();

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    unsigned stateChanges_ = 0;
};

}  // namespace Reachling
