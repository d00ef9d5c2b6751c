#pragma once

#include <string>

#include "game/progress/GameScreens.h"

namespace engine {
class Scene;
}

namespace Reachling {

class CameraController;
class LevelManager;
namespace UI {
class LanguageSelectUI;
class ScoreManager;
}  // namespace UI

// What a scene that plays levels is built of.
struct Playfield {
    CameraController* camera = nullptr;
    LevelManager* levels = nullptr;
    UI::ScoreManager* score = nullptr;
    // Built by the game scene only; the level sandbox has no language state.
    UI::LanguageSelectUI* language = nullptr;
    GameScreens screens;
};

// Builds the playing field into the scene being built: the game's templates and settings
// (from `assetsDir`), the main camera with its rig, controller and (switched off) bloom, the
// character's glow, the game state, score and character managers, and the level manager with
// its difficulty manager, ground strip reference and finish flag, and the screens around play
// with the advertisement manager.
Playfield BuildPlayfield(engine::Scene& scene, const std::string& assetsDir);

}  // namespace Reachling
