#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "game/core/Accessible.h"
#include "game/levels/LevelDifficulty.h"
#include "game/levels/LevelSettings.h"

namespace engine {
class GameObject;
}

namespace Reachling {

// Chooses the next level: the tutorial first, then ordinary levels from the easy, moderate
// and hard pools (up one difficulty after a run of successes, down one after a failure) and a
// boss level when the lifecycle asks for one. Each pool is walked in order once, then drawn at
// random without the same template twice in a row. Progress lives in "difficulty.txt".
class LevelDifficultyManager : public Accessible<LevelDifficultyManager> {
public:
    const Settings::LevelSettings* settings = nullptr;
    // Set by the level lifecycle at every failure; cleared here once it has lowered the
    // difficulty.
    int failCount = 0;
    LevelDifficulty levelDifficulty;

    // Chooses and creates the level for the level index `_levelIndex` (0 is the tutorial).
    // Null only when no pool holds a level.
    engine::GameObject* Level(int _levelIndex);
    // Chooses and creates the next boss level; an ordinary level when the boss pool is empty.
    engine::GameObject* BossLevel();
    // The choice from the pool of the current difficulty (the next non-empty pool when it is
    // empty).
    engine::GameObject* GetNewLevel();
    // Back to the empty record (a reset of all progress).
    void Reset();
    // Writes the record as it stands. The choice saves the state it chose from; the lifecycle
    // also saves the state after the choice once the chosen level is completed, so a restart
    // after that goes on to the next template.
    void Save();

    void Awake() override;

    // A random index from 0 to _range - 1 that is not _currentindex (when _range allows).
    int RandomLevelIndex(int _currentindex, int _range);

private:
    struct Pool {
        const char* name;
        const std::vector<engine::TemplateRef>* levels;
        int* index;
        bool* completed;
    };

    void Load();
    Pool PoolOf(LevelType type);
    // Takes the template at the pool's index and advances the index; null for an empty pool.
    engine::GameObject* TakeFrom(Pool pool, engine::TemplateRef& chosen);
    engine::GameObject* Create(const engine::TemplateRef& chosen);
    void WarnEmptyOnce(const char* pool);

    std::vector<const char*> warnedEmpty_;
};

}  // namespace Reachling
