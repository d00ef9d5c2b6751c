/*
 * Picks the next level template and creates an object from it, keeping its place in a
 * LevelDifficulty record. Awake loads the record; after that Level settles the difficulty and
 * GetNewLevel finds a pool with levels, while BossLevel goes to the boss pool first. Both routes
 * end in TakeFrom, which picks the template and moves the pool's index on. A Pool holds pointers
 * into the settings and the record, so writing through it changes what the next Save stores. Level
 * and BossLevel save before they change anything, so the file holds the state the choice was made
 * from.
 */
#include "game/levels/LevelDifficultyManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/save/SaveStore.h"
#include "game/progress/Path.h"

namespace Reachling {

namespace {

// Stands in for every pool while settings is null, so a Pool's `levels` pointer can always be
// followed.
const std::vector<engine::TemplateRef> kNoPoolLevels;

const char* DifficultyMessage(LevelType type) {
    switch (type) {
        case LevelType::Easy:
            return "Difficulty: Easy";
        case LevelType::Moderate:
            return "Difficulty: Moderate";
        case LevelType::Hard:
            return "Difficulty: Hard";
    }
    return "Difficulty: Easy";
}

}  // namespace

void LevelDifficultyManager::Awake() {
    Accessible<LevelDifficultyManager>::Awake();
    Load();
}

// Without a saved file the record is reset, where LevelDifficulty::Load alone would leave the old
// values in place.
void LevelDifficultyManager::Load() {
    if (engine().Module<engine::SaveStore>().FileExists(Data::Path::DIFFICULTY)) {
        levelDifficulty.Load(engine().Module<engine::SaveStore>());
    } else {
        Reset();
    }
}

void LevelDifficultyManager::Save() {
    levelDifficulty.Save(engine().Module<engine::SaveStore>());
}

void LevelDifficultyManager::Reset() {
    levelDifficulty.Reset();
}

// A draw that hits the current index moves to its neighbour: one down, or up to 1 from 0. With
// range 4 and current 2, a draw of 2 becomes 1, so 1 comes up for two of the four draws. With
// range 1 and current 0 the result is 1, past the pool's end; TakeFrom clamps it back to 0. The
// std::max keeps the range from being empty.
int LevelDifficultyManager::RandomLevelIndex(int _currentindex, int _range) {
    int r = engine().random().Range(0, std::max(_range, 1));
    if (r == _currentindex) {
        return _currentindex > 0 ? _currentindex - 1 : _currentindex + 1;
    }
    return r;
}

// Pairs each difficulty with its templates, its index and its completed flag. A type outside the
// enum gets the empty list.
LevelDifficultyManager::Pool LevelDifficultyManager::PoolOf(LevelType type) {
    LevelDifficulty& d = levelDifficulty;
    switch (type) {
        case LevelType::Easy:
            return {"easy", settings ? &settings->easyLevels : &kNoPoolLevels, &d.easyLevelIndex,
                    &d.completedEasyLevels};
        case LevelType::Moderate:
            return {"moderate", settings ? &settings->mediumLevels : &kNoPoolLevels,
                    &d.mediumLevelIndex, &d.completedMediumLevels};
        case LevelType::Hard:
            return {"hard", settings ? &settings->hardLevels : &kNoPoolLevels, &d.hardLevelIndex,
                    &d.completedHardLevels};
    }
    return {"easy", &kNoPoolLevels, &d.easyLevelIndex, &d.completedEasyLevels};
}

void LevelDifficultyManager::WarnEmptyOnce(const char* pool) {
    // Compares pointers, not text, and the list keeps the pointer itself, so names must be string
    // literals or live as long as the manager.
    if (std::find(warnedEmpty_.begin(), warnedEmpty_.end(), pool) != warnedEmpty_.end()) {
        return;
    }
    warnedEmpty_.push_back(pool);
    engine::Log::Warning(
        std::string("The ") + pool + " pool holds no level; choosing from the next pool instead",
        this);
}

engine::GameObject* LevelDifficultyManager::Create(const engine::TemplateRef& chosen) {
    const engine::Template* source = chosen.Resolve();
    return source ? engine::Instantiate(*source) : nullptr;
}

// Takes the template at the pool's index, then settles the following index at once, so the record
// already fixes what this pool gives next. With three templates the first pass takes 0, 1, 2;
// taking 2 sets the completed flag and draws 0 or 1. From then on each index is drawn at random.
// The index moves on even if creating the object fails.
engine::GameObject* LevelDifficultyManager::TakeFrom(Pool pool, engine::TemplateRef& chosen) {
    int count = static_cast<int>(pool.levels->size());
    if (count == 0) {
        WarnEmptyOnce(pool.name);
        return nullptr;
    }
    // A reference into the record, so the assignments below are what Save later writes.
    int& index = *pool.index;
    // A saved index past a pool that has since shrunk takes its last template.
    int k = std::clamp(index, 0, count - 1);
    chosen = (*pool.levels)[static_cast<size_t>(k)];
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("level_choice",
                              {{"pool", pool.name},
                               {"template", chosen.name},
                               {"index", k},
                               {"progressCount", levelDifficulty.levelProgressCount}});
    }
    // The random step avoids the template just used, which is k, not a stale index.
    if (k < count - 1) {
        index = *pool.completed ? RandomLevelIndex(k, count) : k + 1;
    } else {
        *pool.completed = true;
        index = RandomLevelIndex(k, count);
    }
    return Create(chosen);
}

// Tries the current difficulty's pool, then the other two, wrapping from the last type to the
// first. Only the local type moves on: falling back to another pool leaves the recorded difficulty
// unchanged.
engine::GameObject* LevelDifficultyManager::GetNewLevel() {
    LevelType type = levelDifficulty.type;
    for (int tried = 0; tried < 3; ++tried) {
        Pool pool = PoolOf(type);
        if (!pool.levels->empty()) {
            engine::Log::Info(DifficultyMessage(type), this);
            return TakeFrom(pool, levelDifficulty.currentLevelPrefab);
        }
        WarnEmptyOnce(pool.name);
        type = static_cast<LevelType>((static_cast<int>(type) + 1) % 3);
    }
    engine::Log::Error("No pool holds a level to play", this);
    return nullptr;
}

// Adjusts the difficulty before choosing. Past index 14, with no failures, the count goes from 1
// to 2 at index 15, 3 at 16 and 4 at 17, which raises Easy to Moderate and sets the count back to
// 1. Boss levels add to the same count.
engine::GameObject* LevelDifficultyManager::Level(int _levelIndex) {
    LevelDifficulty& d = levelDifficulty;
    Save();
    if (_levelIndex == 0) {
        ++d.levelProgressCount;
        d.currentLevelPrefab = settings ? settings->tutorialLevel : engine::TemplateRef{};
        if (engine::Trace::IsOpen()) {
            engine::Trace::Record("level_choice", {{"pool", "tutorial"},
                                                   {"template", d.currentLevelPrefab.name},
                                                   {"index", 0},
                                                   {"progressCount", d.levelProgressCount}});
        }
        return Create(d.currentLevelPrefab);
    }
    // Up to index 14 the difficulty is held at Easy and the count at 1, so the climb starts from
    // the same point whatever came before.
    if (_levelIndex <= 14) {
        d.type = LevelType::Easy;
        d.typeIndex = 0;
        d.levelProgressCount = 1;
    } else if (failCount != 0) {
        // One step down: Hard becomes Moderate, the rest become Easy. However many failures were
        // counted, they lower it once, since failCount is cleared below.
        d.type = d.type == LevelType::Hard ? LevelType::Moderate : LevelType::Easy;
        d.typeIndex = static_cast<int>(d.type);
        failCount = 0;
        d.levelProgressCount = 1;
    } else if (++d.levelProgressCount > 3) {
        // One step up, with Hard staying Hard. The increment in the condition runs only when there
        // was no failure, so a failed level adds nothing to the run.
        d.type = d.type == LevelType::Easy ? LevelType::Moderate : LevelType::Hard;
        d.typeIndex = static_cast<int>(d.type);
        d.levelProgressCount = 1;
    }
    return GetNewLevel();
}

engine::GameObject* LevelDifficultyManager::BossLevel() {
    LevelDifficulty& d = levelDifficulty;
    Save();
    // Counts toward the next rise in difficulty: if this makes the count 3, the next ordinary
    // level past index 14 without a failure takes it to 4 and moves up.
    ++d.levelProgressCount;
    Pool bosses{"boss", settings ? &settings->bossLevels : &kNoPoolLevels, &d.bossLevelIndex,
                &d.completedBossLevels};
    if (bosses.levels->empty()) {
        WarnEmptyOnce(bosses.name);
        engine::GameObject* level = GetNewLevel();
        // The ordinary level stands in as the boss level, so both references name the same
        // template.
        d.currentBossLevelPrefab = d.currentLevelPrefab;
        return level;
    }
    return TakeFrom(bosses, d.currentBossLevelPrefab);
}

}  // namespace Reachling
