#pragma once

#include "engine/core/Event.h"
#include "game/core/Accessible.h"
#include "game/core/Enums.h"

namespace Reachling {

// Holds the global game state and turns the application's focus changes into the two
// focus events the character's controller listens to. A game over and a continue after an
// advert are events too: the level manager listens, so this floor knows nothing above it.
class GameStateManager : public Accessible<GameStateManager> {
public:
    using OnApplicationOutOfFocus = engine::Event<>;
    using OnApplicationBackInFocus = engine::Event<>;
    using OnGameOver = engine::Event<>;
    using OnContinueAfterAds = engine::Event<>;

    GameState gameState = GameState::Play;
    OnApplicationOutOfFocus onApplicationOutOfFocus;
    OnApplicationBackInFocus onApplicationBackInFocus;
    OnGameOver onGameOver;
    OnContinueAfterAds onContinueAfterAds;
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
