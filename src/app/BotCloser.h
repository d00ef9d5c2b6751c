#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Reachling {
class LevelPoints;
}

namespace app {

// The places where a player may close the game: a level in play (any, the tutorial's, a
// boss's), the level-complete heading, the reward screen before and after its payment, the
// game over, an advertisement on screen and the store.
enum class BotScreen { Play, Tutorial, Boss, LevelComplete, Reward, CountUp, GameOver, Ad, Store };

// Reads "SCREEN" or "SCREEN:N" (the N-th time the screen shows in the run, from 1); false for
// anything else.
bool ParseBotCloseAt(std::string_view text, BotScreen& screen, int& count);
const char* BotScreenName(BotScreen screen);

// Closes the game the way a player does who quits at a screen: once the screen has shown for
// a moment, for the chosen time in the run, it logs "Closing the game at SCREEN" and asks the
// engine to quit. A level counts once for Play, Tutorial and Boss however often it pauses.
class BotCloser : public engine::Component {
public:
    BotScreen screen = BotScreen::Play;
    int count = 1;
    // Seconds the screen shows before the game closes (less than the bots' look at a screen,
    // so the close comes before their press).
    float lookSeconds = 0.2f;

    void LateUpdate() override;

    // Whether `which` is on screen now.
    bool Showing(BotScreen which) const;

private:
    // The level a play-kind screen belongs to: it counts once per level.
    Reachling::LevelPoints* PlayedLevel(BotScreen which) const;

    bool wasShowing_ = false;
    engine::Ref<Reachling::LevelPoints> countedLevel_;
    int seen_ = 0;
    float shownFor_ = 0;
    bool closing_ = false;
};

// Adds a closer to `object` for `closeAt` (as ParseBotCloseAt reads it); none when empty.
void AddBotCloser(engine::GameObject& object, const std::string& closeAt);

}  // namespace app
