#pragma once

#include <string>

#include "engine/core/Template.h"
#include "game/core/Enums.h"

namespace engine {
class SaveStore;
}

namespace Reachling {

// Where the level choice stands: the current difficulty, how long it has held, and the next
// template of each pool. Kept in "difficulty.txt"; the chosen templates are never saved.
struct LevelDifficulty {
    int levelProgressCount = 0;
    LevelType type = LevelType::Easy;
    int typeIndex = 0;
    int easyLevelIndex = 0;
    int mediumLevelIndex = 0;
    int hardLevelIndex = 0;
    int bossLevelIndex = 0;
    engine::TemplateRef currentLevelPrefab;
    engine::TemplateRef currentBossLevelPrefab;
    bool completedEasyLevels = false;
    bool completedMediumLevels = false;
    bool completedHardLevels = false;
    bool completedBossLevels = false;
    std::string progressCountID = "?tag=progressCount";
    std::string typeIndexID = "?tag=typeIndex";
    std::string easyIndexID = "?tag=easyIndex";
    std::string mediumIndexID = "?tag=mediumIndex";
    std::string hardIndexID = "?tag=hardIndex";
    std::string bossIndexID = "?tag=bossIndex";
    std::string easyLevelCompletedState = "?tag=easyCompletedState";
    std::string mediumLevelCompletedState = "?tag=mediumCompletedState";
    std::string hardLevelCompletedState = "?tag=hardCompletedState";
    std::string bossLevelCompletedState = "?tag=bossCompletedState";

    // Reads the ten values; does nothing when the file does not exist. A saved type outside
    // the enum leaves `type` as it was; a negative index (which no save writes) reads as 0.
    void Load(engine::SaveStore& store);
    // Writes the ten values in one write, so the file never holds half of a choice.
    void Save(engine::SaveStore& store) const;
    // Counters and indices 0, Easy, flags false, no chosen templates.
    void Reset();
};

}  // namespace Reachling
