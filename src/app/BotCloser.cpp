/*
 * Ends the run by itself at a chosen screen. AddBotCloser turns a text such as "boss:2" into a
 * component, whose LateUpdate asks Showing whether the screen is up, counts its showings and, when
 * the wanted one has lasted lookSeconds, asks the engine to quit. Play, Tutorial and Boss go
 * through PlayedLevel and count levels; the other screens count changes from hidden to shown.
 */
#include "app/BotCloser.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/services/AdService.h"
#include "game/character/Snake.h"
#include "game/core/GameStateManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPoints.h"
#include "game/progress/GameOverUI.h"
#include "game/progress/RewardUI.h"
#include "game/store/StoreUI.h"

namespace app {

namespace {

// Read in both directions, by ParseBotCloseAt and BotScreenName. A screen without a row here can't
// be chosen and would be named "play".
const std::pair<const char*, BotScreen> kBotScreenNames[] = {
    {"play", BotScreen::Play},          {"tutorial", BotScreen::Tutorial},
    {"boss", BotScreen::Boss},          {"level_complete", BotScreen::LevelComplete},
    {"reward", BotScreen::Reward},      {"count_up", BotScreen::CountUp},
    {"game_over", BotScreen::GameOver}, {"ad", BotScreen::Ad},
    {"store", BotScreen::Store},
};

bool IsPlayKind(BotScreen screen) {
    return screen == BotScreen::Play || screen == BotScreen::Tutorial || screen == BotScreen::Boss;
}

}  // namespace

// "boss" gives Boss and 1, "boss:2" gives Boss and 2; "boss:", "boss:0" and "boss:2x" are refused.
// The screen is set only on success, but count may have changed even when the result is false.
bool ParseBotCloseAt(std::string_view text, BotScreen& screen, int& count) {
    size_t colon = text.find(':');
    std::string_view name = text.substr(0, colon);
    count = 1;
    if (colon != std::string_view::npos) {
        std::string_view number = text.substr(colon + 1);
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), count);
        if (error != std::errc() || end != number.data() + number.size() || count < 1) {
            return false;
        }
    }
    for (const auto& [known, value] : kBotScreenNames) {
        if (name == known) {
            screen = value;
            return true;
        }
    }
    return false;
}

const char* BotScreenName(BotScreen screen) {
    for (const auto& [name, value] : kBotScreenNames) {
        if (value == screen) {
            return name;
        }
    }
    return "play";
}

// A text that does not parse adds no component, just as an empty one does.
void AddBotCloser(engine::GameObject& object, const std::string& closeAt) {
    BotScreen screen;
    int count = 1;
    if (!closeAt.empty() && ParseBotCloseAt(closeAt, screen, count)) {
        BotCloser& closer = object.AddComponent<BotCloser>();
        closer.screen = screen;
        closer.count = count;
    }
}

Reachling::LevelPoints* BotCloser::PlayedLevel(BotScreen which) const {
    Reachling::LevelManager* levels = Reachling::LevelManager::Instance();
    Reachling::GameStateManager* state = Reachling::GameStateManager::Instance();
    // A level counts as played only in the Play state, once set up, not yet completed and with its
    // snake present. A pause therefore makes Showing false until play resumes.
    if (!levels || !state || state->gameState != Reachling::GameState::Play ||
        levels->isSettingUpLevel || levels->completedLevel || !levels->mainSnake) {
        return nullptr;
    }
    // Every seventh level is the boss's.
    bool bossLevel = levels->bossLevel || (levels->levelIndex + 1) % 7 == 0;
    // Index 0 is the tutorial; index 6 is a boss level, since (6 + 1) % 7 is 0. Play accepts both
    // of them as well.
    if ((which == BotScreen::Tutorial && levels->levelIndex != 0) ||
        (which == BotScreen::Boss && !bossLevel)) {
        return nullptr;
    }
    return levels->level.Get();
}

bool BotCloser::Showing(BotScreen which) const {
    using Reachling::UI::GameOverUI;
    using Reachling::UI::RewardUI;
    Reachling::LevelManager* levels = Reachling::LevelManager::Instance();
    RewardUI* reward = RewardUI::Instance();
    bool rewardOpen = reward && reward->isOpen();
    switch (which) {
        case BotScreen::Play:
        case BotScreen::Tutorial:
        case BotScreen::Boss:
            return PlayedLevel(which) != nullptr;
        case BotScreen::LevelComplete:
            // The heading's flag may still be set when the reward screen opens, so an open reward
            // screen rules it out and the two are not seen as showing together.
            return levels && levels->levelCompleteUIIsActive && !rewardOpen;
        case BotScreen::Reward:
            return rewardOpen && !reward->paid();
        case BotScreen::CountUp:
            return rewardOpen && reward->paid();
        case BotScreen::GameOver: {
            GameOverUI* gameOver = GameOverUI::Instance();
            return gameOver && gameOver->isShowing();
        }
        case BotScreen::Ad: {
            const engine::AdService* ads = engine().FindModule<engine::AdService>();
            return ads && ads->IsShowing();
        }
        case BotScreen::Store: {
            Reachling::UI::StoreUI* store = Reachling::UI::StoreUI::Instance();
            return store && store->isShowing();
        }
    }
    return false;
}

void BotCloser::LateUpdate() {
    if (closing_) {
        return;
    }
    bool showing = Showing(screen);
    bool entered = showing && !wasShowing_;
    wasShowing_ = showing;
    if (IsPlayKind(screen)) {
        // A level pauses and plays again (a continue, an advertisement): it counts once.
        Reachling::LevelPoints* level = showing ? PlayedLevel(screen) : nullptr;
        // After a pause the same level comes back and is not counted again; a different level is.
        entered = level && level != countedLevel_.Get();
        if (entered) {
            countedLevel_ = level;
        }
    }
    if (entered) {
        ++seen_;
        shownFor_ = 0;
    }
    // The time is kept while the screen is hidden, so a level that pauses goes on from where its
    // count stood.
    if (!showing || seen_ != count) {
        return;
    }
    // Unscaled time keeps counting when the game's time is slowed or stopped. At 1/60 s a frame,
    // 0.2 s takes about twelve frames.
    shownFor_ += engine().time().unscaledDeltaTime;
    if (shownFor_ < lookSeconds) {
        return;
    }
    // Keeps later frames from recording and logging the close again if the engine runs on after
    // Quit.
    closing_ = true;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("bot_close", {{"screen", BotScreenName(screen)}, {"count", count}});
    }
    engine::Log::Info(std::string("Closing the game at ") + BotScreenName(screen), this);
    engine().Quit();
}

}  // namespace app
