#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/GameStateManager.h"
#include "game/levels/LevelManager.h"

using namespace engine;

namespace Reachling {
namespace {

// The game state's game-over and continue events reach the level manager while both live,
// and neither outliving the other leaves a dangling handler.
class GameOverTest : public ::testing::Test {
protected:
    Engine engine;
    GameStateManager& state =
        engine.CreateObject("GameStateManager").AddComponent<GameStateManager>();
    GameObject& levelObject = engine.CreateObject("LevelManager");
    LevelManager& levels = levelObject.AddComponent<LevelManager>();
};

TEST_F(GameOverTest, AGameOverFailsTheLevelOnceStarted) {
    engine.Tick();
    state.ShowGameOver();
    state.ShowGameOver();
    EXPECT_EQ(levels.failCount, 2);
    state.ContinueAfterAds();
    EXPECT_EQ(state.gameState, GameState::Transitioning);
}

TEST_F(GameOverTest, ADestroyedLevelManagerHearsNoMore) {
    engine.Tick();
    engine.Destroy(&levelObject);
    engine.Tick();
    state.ShowGameOver();
    state.ContinueAfterAds();
    EXPECT_EQ(LevelManager::Instance(), nullptr);
}

TEST_F(GameOverTest, ALevelManagerOutlivingTheStateUnsubscribesNothing) {
    engine.Tick();
    engine.Destroy(&state.gameObject());
    engine.Tick();
    engine.Destroy(&levelObject);
    engine.Tick();
    EXPECT_EQ(GameStateManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Reachling
