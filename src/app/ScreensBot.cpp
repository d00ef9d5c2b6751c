/*
 * Plays the screens by polling them in LateUpdate: each kind of screen has a timer that grows
 * while it is open and triggers a press on reaching thinkSeconds. A showing advertisement is
 * handled first and ends the frame's work, so the screens underneath get no presses and their
 * timers stand still. Presses find their buttons by object path, so the paths here must match the
 * names in the screens' hierarchy.
 */
#include "app/ScreensBot.h"

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/services/AdService.h"
#include "engine/ui/EventSystem.h"
#include "game/progress/ContinueUI.h"
#include "game/progress/GameOverUI.h"
#include "game/progress/RewardUI.h"

namespace app {

// Leaves out untouched when it fails; AddScreensBot counts on that to stay at None for an empty or
// unknown text.
bool ParseBotAds(std::string_view text, BotAds& out) {
    if (text == "watch") {
        out = BotAds::Watch;
        return true;
    }
    if (text == "skip") {
        out = BotAds::Skip;
        return true;
    }
    return false;
}

void AddScreensBot(engine::GameObject& object, const std::string& botAds) {
    BotAds ads = BotAds::None;
    ParseBotAds(botAds, ads);
    object.AddComponent<ScreensBot>().ads = ads;
}

bool ScreensBot::Press(const char* path) {
    bool pressed = engine::EventSystem::ClickByPath(engine(), path);
    if (pressed && engine::Trace::IsOpen()) {
        engine::Trace::Record("bot_press", {{"button", path}});
    }
    return pressed;
}

void ScreensBot::LateUpdate() {
    // Unscaled time keeps the timers running when the game's time scale is 0.
    float dt = engine().time().unscaledDeltaTime;
    const engine::AdService* service = engine().FindModule<engine::AdService>();
    if (service && service->IsShowing()) {
        adSeen_ += dt;
        if (ads == BotAds::Skip && adSeen_ >= thinkSeconds) {
            adSeen_ = 0;
            Press("HouseAd/Close");
        }
        return;
    }
    adSeen_ = 0;

    using Reachling::UI::ContinueUI;
    using Reachling::UI::GameOverUI;
    using Reachling::UI::RewardUI;
    GameOverUI* gameOver = GameOverUI::Instance();
    ContinueUI* panel = ContinueUI::Instance();
    if (gameOver && gameOver->isShowing() && panel && panel->isOpen()) {
        gameOverSeen_ += dt;
        if (gameOverSeen_ >= thinkSeconds) {
            gameOverSeen_ = 0;
            // A continue whose advertisement came to nothing is not tried again: the bot moves on.
            if (ads != BotAds::None && !triedContinue_) {
                triedContinue_ = Press("GameOverUI/Column/Continue/ContinueButton");
            } else {
                Press("GameOverUI/Column/TapToContinue");
            }
        }
    } else {
        gameOverSeen_ = 0;
        // triedContinue_ lasts as long as the game over shows, even if the continue panel closes
        // and opens again in between.
        if (!gameOver || !gameOver->isShowing()) {
            triedContinue_ = false;
        }
    }
    RewardUI* reward = RewardUI::Instance();
    if (reward && reward->isOpen() && !reward->paid()) {
        rewardSeen_ += dt;
        if (rewardSeen_ >= thinkSeconds) {
            rewardSeen_ = 0;
            // A refused or failed advertisement leaves the plain reward, which the bot then takes.
            if (ads == BotAds::None || !Press("RewardUI/Panel/Column/RewardWithAds")) {
                Press("RewardUI/Panel/Column/Reward");
            }
        }
    } else {
        rewardSeen_ = 0;
    }
}

}  // namespace app
