/*
 * Moves the difficulty record between memory and the save store. Load and Save take their keys
 * from the same ID members, so each value is read back under the key it was written with. Only
 * typeIndex is stored for the difficulty, and Load derives type from it; code that changes type
 * must therefore change typeIndex as well, or the change is lost on the next load.
 */
#include "game/levels/LevelDifficulty.h"

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "game/progress/Path.h"

namespace Reachling {

namespace {

// The record's IDs are address tails ("?tag=progressCount"); the store's key is what follows
// the tag.
std::string_view DifficultyKey(const std::string& id) {
    // The result is a view that owns no characters. The callers here pass the record's own ID
    // members, which outlive each use.
    return engine::ParseSaveAddress(id).key;
}

}  // namespace

void LevelDifficulty::Load(engine::SaveStore& store) {
    const char* file = Data::Path::DIFFICULTY;
    if (!store.FileExists(file)) {
        return;
    }
    // Reads one counter or pool index, passing its current value along with the key, and raises a
    // negative result to 0 with a warning. A saved -2 becomes 0.
    auto index = [&](const std::string& id, int& out) {
        out = store.Load(file, DifficultyKey(id), out);
        if (out < 0) {
            engine::Log::Warning(std::string(file) + ": " + std::string(DifficultyKey(id)) + " " +
                                 std::to_string(out) + " is below 0; reading it as 0");
            out = 0;
        }
    };
    index(progressCountID, levelProgressCount);
    typeIndex = store.Load(file, DifficultyKey(typeIndexID), typeIndex);
    // The range is tested before the cast so that type only takes on values up to Hard.
    if (typeIndex >= 0 && typeIndex <= static_cast<int>(LevelType::Hard)) {
        type = static_cast<LevelType>(typeIndex);
    }
    index(easyIndexID, easyLevelIndex);
    index(mediumIndexID, mediumLevelIndex);
    index(hardIndexID, hardLevelIndex);
    index(bossIndexID, bossLevelIndex);
    completedEasyLevels = store.Load(file, DifficultyKey(easyLevelCompletedState), false);
    completedMediumLevels = store.Load(file, DifficultyKey(mediumLevelCompletedState), false);
    completedHardLevels = store.Load(file, DifficultyKey(hardLevelCompletedState), false);
    completedBossLevels = store.Load(file, DifficultyKey(bossLevelCompletedState), false);
}

void LevelDifficulty::Save(engine::SaveStore& store) const {
    store.SaveAll(Data::Path::DIFFICULTY,
                  {{DifficultyKey(progressCountID), levelProgressCount},
                   {DifficultyKey(typeIndexID), typeIndex},
                   {DifficultyKey(easyIndexID), easyLevelIndex},
                   {DifficultyKey(mediumIndexID), mediumLevelIndex},
                   {DifficultyKey(hardIndexID), hardLevelIndex},
                   {DifficultyKey(bossIndexID), bossLevelIndex},
                   {DifficultyKey(easyLevelCompletedState), completedEasyLevels},
                   {DifficultyKey(mediumLevelCompletedState), completedMediumLevels},
                   {DifficultyKey(hardLevelCompletedState), completedHardLevels},
                   {DifficultyKey(bossLevelCompletedState), completedBossLevels}});
}

// Changes memory only; the stored file stays as it is until Save runs. The ID strings are left
// alone, since Load and Save still need them.
void LevelDifficulty::Reset() {
    levelProgressCount = 0;
    type = LevelType::Easy;
    typeIndex = 0;
    easyLevelIndex = 0;
    mediumLevelIndex = 0;
    hardLevelIndex = 0;
    bossLevelIndex = 0;
    currentLevelPrefab = {};
    currentBossLevelPrefab = {};
    completedEasyLevels = false;
    completedMediumLevels = false;
    completedHardLevels = false;
    completedBossLevels = false;
}

}  // namespace Reachling
