#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace app {

// What the bot does with an advertisement button: leave it (take the plain way), watch the
// advertisement to the end, or start it and close it early.
enum class BotAds { None, Watch, Skip };

// Parses "watch" or "skip"; false for anything else.
bool ParseBotAds(std::string_view text, BotAds& out);

// Presses the screens' buttons as a player would, a moment after each screen opens: on the
// continue panel the continue button (with an advertisement choice) or else the game over's
// tap-to-continue; on the reward screen the multiplied reward (with an advertisement choice)
// or else the plain one; on a showing advertisement its close button when skipping. The
// store has a bot of its own (StoreBot).
class ScreensBot : public engine::Component {
public:
    BotAds ads = BotAds::None;
    // Seconds a screen is looked at before its button is pressed.
    float thinkSeconds = 1.2f;

    void LateUpdate() override;

private:
    bool Press(const char* path);

    float gameOverSeen_ = 0;
    float rewardSeen_ = 0;
    float adSeen_ = 0;
    bool triedContinue_ = false;
};

// Adds a screens bot to `object`, pressing the advertisement buttons as `botAds` says (watch,
// skip, or empty for the plain way).
void AddScreensBot(engine::GameObject& object, const std::string& botAds);

}  // namespace app
