#include "app/LevelSandbox.h"

#include <algorithm>
#include <filesystem>

#include "app/LevelBot.h"
#include "engine/camera/CameraRig2D.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Trace.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeGlowTemplate.h"
#include "game/character/SnakeManager.h"
#include "game/core/GameStateManager.h"
#include "game/levels/CameraController.h"
#include "game/levels/FinishFlag.h"
#include "game/levels/GroundExtension.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelTemplate.h"
#include "game/setup/GameSettings.h"
#include "game/setup/GameTemplates.h"
#include "game/targets/ScoreManager.h"

namespace app {

using Reachling::LevelManager;

namespace {

constexpr const char* kSandboxLevel = "level/sandbox";

}  // namespace

void LevelSandbox::Start() {
    if (score) {
        savedBestScore_ =
            engine().Module<engine::SaveStore>().Load(kBestScoreFile, kBestScoreKey, 0);
        score->bestScore = savedBestScore_;
        engine::Trace::Record("best_score_loaded", {{"score", savedBestScore_}});
    }
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->Init();
        seenFailCount_ = levels->failCount;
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

void LevelSandbox::Update() {
    KeepBestScore();
    LevelManager* levels = LevelManager::Instance();
    if (!levels || restartPending_) {
        return;
    }
    bool completed = levels->completedLevel;
    bool failed = levels->failCount != seenFailCount_;
    if (!completed && !failed) {
        return;
    }
    seenFailCount_ = levels->failCount;
    restartPending_ = true;
    engine::Tweens()
        .DelayedCall(
            restartDelay,
            [this, failed] {
                restartPending_ = false;
                if (LevelManager* manager = LevelManager::Instance()) {
                    if (failed) {
                        manager->RestartLevel();
                    } else {
                        manager->Init();
                    }
                }
            },
            true)
        .SetLink(this);
}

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
                       const std::string& bot, const std::string& assetsDir, int levelIndex) {
    engine::Engine& engine = scene.engine();
    auto& library = engine.Module<engine::TemplateLibrary>();
    Reachling::RegisterGameTemplates(library, assetsDir);
    library.Add(Reachling::MakeLevelTemplate(kSandboxLevel, std::move(level)));
    auto& settings = engine.Module<Reachling::GameSettings>();
    settings.Load(assetsDir);

    engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 11.5f;
    cameraObject.AddComponent<engine::CameraRig2D>();
    // The camera carries a bloom and the scene a glow trail; the game keeps both off.
    auto& bloom = cameraObject.AddComponent<engine::BloomEffect>();
    if (engine::SettingsResult look =
            engine::LoadSettings(assetsDir + "/world/camera_bloom.json", bloom.settings);
        !look) {
        engine::Log::Error(look.error);
    }
    auto& cameraController = cameraObject.AddComponent<Reachling::CameraController>();
    if (engine::SettingsResult glow = Reachling::BuildSnakeGlow(engine, assetsDir); !glow) {
        engine::Log::Error(glow.error);
    }

    engine.CreateObject("GameStateManager").AddComponent<Reachling::GameStateManager>();
    auto& score = engine.CreateObject("ScoreManager").AddComponent<Reachling::UI::ScoreManager>();
    score.settings = &settings.scoring;
    auto& snakes = engine.CreateObject("SnakeManager").AddComponent<Reachling::SnakeManager>();
    snakes.settings = &settings.snake;
    snakes.defaultSnake.name = Reachling::TemplateNames::kDefaultSnake;

    engine::GameObject& levelObject = engine.CreateObject("LevelManager");
    auto& levels = levelObject.AddComponent<LevelManager>();
    levels.settings = &settings.levels;
    levels.levelGroup = &settings.levelGroup;
    levels.levelOverride.name = kSandboxLevel;
    levels.levelIndex = levelIndex;
    levels.camController = &cameraController;
    levels.groundExtensionPrefab.name = Reachling::TemplateNames::kGroundExtension;
    levels.groundExtension =
        &engine.CreateObject("Ground Extension").AddComponent<Reachling::GroundExtension>();
    if (const engine::Template* flag = library.Find(Reachling::TemplateNames::kFinishFlag)) {
        levels.flag = engine::Instantiate(*flag)->GetComponent<Reachling::FinishFlag>();
    }
    levelObject.AddComponent<LevelSandbox>().score = &score;
    BotAim aim;
    if (!bot.empty() && ParseBotAim(bot, aim)) {
        levelObject.AddComponent<LevelBot>().aim = aim;
    }
}

}  // namespace app
