/*
 * Checks how the game state manager turns changes of application focus into events and a flag, and
 * which state it is in at the start and after ads. The focus tests drive it through the engine and
 * count the two events with the subscriptions made by Subscribe.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/GameStateManager.h"

using namespace engine;

namespace Reachling {
namespace {

class GameStateManagerTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in the order they are declared, so engine has to stand above
    // manager, which is created in it.
    GameStateManager& manager =
        engine.CreateObject("GameStateManager").AddComponent<GameStateManager>();
    int outCount = 0;
    int backCount = 0;

    void Subscribe() {
        manager.onApplicationOutOfFocus.Add([this] { ++outCount; });
        manager.onApplicationBackInFocus.Add([this] { ++backCount; });
    }
};

TEST_F(GameStateManagerTest, RegistersAndStartsInPlay) {
    EXPECT_EQ(GameStateManager::Instance(), &manager);
    EXPECT_EQ(manager.gameState, GameState::Play);
    EXPECT_FALSE(manager.outOfFocus);
}

TEST_F(GameStateManagerTest, FocusEventsRaiseOncePerChange) {
    Subscribe();
    engine.SetApplicationFocus(false);
    // The repeated value is no change and must not raise the event a second time.
    engine.SetApplicationFocus(false);
    EXPECT_EQ(outCount, 1);
    EXPECT_TRUE(manager.outOfFocus);
    engine.SetApplicationFocus(true);
    engine.SetApplicationFocus(true);
    EXPECT_EQ(backCount, 1);
    EXPECT_FALSE(manager.outOfFocus);
}

TEST_F(GameStateManagerTest, WithoutSubscribersTheFlagStaysUnchanged) {
    engine.SetApplicationFocus(false);
    EXPECT_FALSE(manager.outOfFocus);
    // Subscribing after the loss of focus is the point here: the later return finds the flag still
    // false.
    Subscribe();
    engine.SetApplicationFocus(true);
    EXPECT_EQ(backCount, 0) << "never marked out of focus, so nothing to come back from";
}

TEST_F(GameStateManagerTest, ContinueAfterAdsEndsInTransitioning) {
    manager.ContinueAfterAds();
    EXPECT_EQ(manager.gameState, GameState::Transitioning);
    manager.SetGameState(GameState::Paused);
    EXPECT_EQ(manager.gameState, GameState::Paused);
}

}  // namespace
}  // namespace Reachling
