/*
 * Sets up a scene that plays one given level and replays it after each completion.
 * BuildLevelSandbox registers the level as a template, points the level manager at it and adds the
 * LevelSandbox component. That component's Start loads the best score and starts the level; its
 * Update then saves higher scores and schedules the restart.
 */
#include "app/LevelSandbox.h"

#include <algorithm>
#include <filesystem>

#include "app/LevelBot.h"
#include "app/ScreensBot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Trace.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeManager.h"
#include "game/core/GameStateManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelTemplate.h"
#include "game/setup/GameSettings.h"
#include "game/setup/Playfield.h"
#include "game/targets/ScoreManager.h"

namespace app {

using Reachling::LevelManager;

namespace {

// The template is registered under this name and levelOverride refers to it, so both must use the
// same one.
constexpr const char* kSandboxLevel = "level/sandbox";

}  // namespace

// The stored best score is in place before Init builds the level. Without a score manager the
// level still starts, but no best score is loaded or kept.
void LevelSandbox::Start() {
    if (score) {
        savedBestScore_ =
            engine().Module<engine::SaveStore>().Load(kBestScoreFile, kBestScoreKey, 0);
        score->bestScore = savedBestScore_;
        engine::Trace::Record("best_score_loaded", {{"score", savedBestScore_}});
    }
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->Init();
    }
}

void LevelSandbox::KeepBestScore() {
    if (!score || score->currentScore <= savedBestScore_) {
        return;
    }
    // The store logs a failed save; the next try waits for a higher score, not the next frame.
    engine().Module<engine::SaveStore>().Save(kBestScoreFile, kBestScoreKey, score->currentScore);
    savedBestScore_ = score->currentScore;
}

// The score is checked before the early return, so it is still kept while a restart is pending.
// restartPending_ stops later frames from queueing a second restart while completedLevel stays
// set.
void LevelSandbox::Update() {
    KeepBestScore();
    LevelManager* levels = LevelManager::Instance();
    // A failure runs the game's own game over and continue; only a completion is the
    // sandbox's to replay.
    if (!levels || restartPending_ || !levels->completedLevel) {
        return;
    }
    restartPending_ = true;
    // The callback uses this component, hence the link to it. The level manager is looked up again
    // when the delay ends rather than captured now.
    engine::Tweens()
        .DelayedCall(
            restartDelay,
            [this] {
                restartPending_ = false;
                if (LevelManager* manager = LevelManager::Instance()) {
                    manager->Init();
                }
            },
            true)
        .SetLink(this);
}

// "level_07.json" gives 7. "level_0", "level_7b" and "level_12345" all give 1: zero, a non-digit
// and more than four digits are not accepted as level numbers. The four-digit limit also keeps
// std::stoi within int's range.
int SandboxLevelIndex(const std::string& path) {
    std::string stem = std::filesystem::path(path).stem().string();
    if (stem == "tutorial") {
        return 0;
    }
    const std::string prefix = "level_";
    bool numbered = stem.size() > prefix.size() && stem.compare(0, prefix.size(), prefix) == 0 &&
                    stem.size() - prefix.size() <= 4 &&
                    std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                                stem.end(), [](char c) { return c >= '0' && c <= '9'; });
    int number = numbered ? std::stoi(stem.substr(prefix.size())) : 0;
    return number > 0 ? number : 1;
}

void BuildLevelSandbox(engine::Scene& scene, std::shared_ptr<const Reachling::LevelData> level,
                       const std::string& bot, const std::string& assetsDir, int levelIndex,
                       const std::string& character, const std::string& botAds) {
    Reachling::Playfield field = Reachling::BuildPlayfield(scene, assetsDir);
    // The name goes into the settings and also into the snake manager's default when one already
    // exists.
    if (!character.empty()) {
        scene.engine().Module<Reachling::GameSettings>().snake.testCharacter.name = character;
        if (Reachling::SnakeManager* snakes = Reachling::SnakeManager::Instance()) {
            snakes->defaultSnake.name = character;
        }
    }
    // The sandbox shows a level in the theme its file names.
    int themeIndex = LevelManager::WorldThemeIndex(level->levelTheme);
    // The level is moved away here, so its theme has to be read before this step.
    scene.engine().Module<engine::TemplateLibrary>().Add(
        Reachling::MakeLevelTemplate(kSandboxLevel, std::move(level)));
    // These fields are set before LevelSandbox is added, because its Start calls Init on this
    // manager.
    LevelManager& levels = *field.levels;
    levels.levelOverride.name = kSandboxLevel;
    levels.levelIndex = levelIndex;
    levels.themeIndex = themeIndex;
    levels.drivesLevelLoop = false;
    levels.gameObject().AddComponent<LevelSandbox>().score = field.score;
    // botAds has no effect without a bot.
    if (!bot.empty()) {
        AddLevelBot(levels.gameObject(), bot);
        AddScreensBot(levels.gameObject(), botAds);
    }
}

}  // namespace app
