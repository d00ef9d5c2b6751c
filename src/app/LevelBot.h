#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace app {

// What the bot aims for on each throw; Mixed picks one of the others per throw.
enum class BotAim { Perfect, Great, Good, Miss, Mixed };

// Parses "perfect", "great", "good", "miss" or "mixed"; false for anything else.
bool ParseBotAim(std::string_view text, BotAim& out);
// Parses a comma-separated list of aims, one per throw in turn ("miss,perfect": the first
// throw misses, every later one aims for Perfect); false when any of them is no aim.
bool ParseBotAims(std::string_view text, std::vector<BotAim>& out);
const char* BotAimName(BotAim aim);

// Plays the main character like a player with one finger: waits until the character is ready,
// holds the up-arrow key and lets go when the body is as long as the ground path from its base
// to the aimed point of the current target. It reads the level's corners to know that length.
class LevelBot : public engine::Component {
public:
    BotAim aim = BotAim::Perfect;
    // The aims of the first throws, in turn; `aim` follows once they are used up.
    std::vector<BotAim> firstAims;
    // With Mixed: the share of throws that miss; the others aim for a random rating.
    float mixedMissChance = 0.2f;
    // Frames to wait once the character is ready, so that the camera settles as for a player.
    int settleFrames = 30;

    void LateUpdate() override;

private:
    // The body length that lays the head on the aimed point; negative when it can't be worked out.
    float RequiredLength();

    // This throw's aim, drawn from the engine's seeded random numbers when mixed.
    BotAim ThrowAim();

    BotAim throwAim_ = BotAim::Perfect;
    size_t throwsTaken_ = 0;
    // The ground path of the current throw, kept so that a throw allocates nothing once warm.
    std::vector<engine::Vector2> path_;
    bool holding_ = false;
    int readyFrames_ = 0;
    float requiredLength_ = 0;
    // The base-to-head length when the hold began.
    float startLength_ = 0;
};

// Adds a level bot to `object` playing the aims of `text` (as ParseBotAims reads them); none
// when the text is empty or no list of aims.
void AddLevelBot(engine::GameObject& object, std::string_view text);

}  // namespace app
