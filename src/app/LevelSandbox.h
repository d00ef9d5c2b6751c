#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "game/levels/LevelData.h"
#include "game/targets/ScoreManager.h"

namespace app {

// Plays one level again and again: after its last target it builds the level anew after a
// short pause; a failure runs the game's game over and continue, whose restart builds the
// same level. The level designers' tool.
// It keeps the best score it has seen in the save store, so a new run starts against it.
class LevelSandbox : public engine::Component {
public:
    static constexpr const char* kBestScoreFile = "sandbox.txt";
    static constexpr const char* kBestScoreKey = "bestScore";

    float restartDelay = 1.5f;
    Reachling::UI::ScoreManager* score = nullptr;

    void Start() override;
    void Update() override;

private:
    void KeepBestScore();

    int savedBestScore_ = 0;
    bool restartPending_ = false;
};

// The level's index in the game's order of play, from its file name: tutorial.json is the
// first level (index 0, where a miss only pulls the body back), level_NN.json comes NN levels
// after it, and any other file plays as the first level after the tutorial.
int SandboxLevelIndex(const std::string& path);

// Builds the sandbox scene for an already loaded level: camera, the game's global
// components, the finish flag, and the level with the default character on it, played as the
// level with index `levelIndex`. `bot` (perfect, great, good, miss) adds a bot that plays;
// empty adds none; a bot also presses the screens' buttons, the advertisement ones as `botAds`
// says (watch, skip, or empty for none). `character` names the catalogue's character to play;
// empty plays the settings' test character. The looks and settings come from the assets folder
// `assetsDir`.
void BuildLevelSandbox(engine::Scene& scene, std::shared_ptr<const Reachling::LevelData> level,
                       const std::string& bot, const std::string& assetsDir, int levelIndex = 1,
                       const std::string& character = {}, const std::string& botAds = {});

}  // namespace app
