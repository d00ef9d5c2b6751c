#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/core/Accessible.h"
#include "game/core/Enums.h"
#include "game/levels/BackgroundCache.h"
#include "game/levels/LevelGroup.h"
#include "game/levels/LevelSettings.h"
#include "game/targets/TargetPool.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace Reachling {

class BackgroundSetter;
class Boss;
class CameraController;
class FinishFlag;
class GameStateManager;
class GroundExtension;
class LevelDifficultyManager;
class LevelPoints;
struct Levels;
class TargetSections;
class Snake;

// Runs the game at the grain of levels: starts the game scene, builds each level (the level
// set-up), hands it to play, reacts to completion and failure, continues or restarts a failed
// level, advances the saved level index and moves the world through its themes. The screens
// it opens are reached through LevelScreenCalls.
class LevelManager : public Accessible<LevelManager> {
public:
    const Settings::LevelSettings* settings = nullptr;
    const LevelGroup* levelGroup = nullptr;
    engine::Ref<CameraController> camController;
    engine::Ref<FinishFlag> flag;
    engine::Ref<LevelPoints> level;
    engine::Ref<GroundExtension> groundExtension;
    engine::TemplateRef groundExtensionPrefab;
    engine::Ref<engine::GameObject> currentGroundExtension;
    bool isIphoneX = false;
    bool screenAdjusted = false;
    int targetPointIndex = 0;
    engine::Vector2 previousPointPos;
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<Snake> mainSnake;
    int themeIndex = 0;
    int levelIndex = 0;
    int currentLevel = 1;
    int nextLevel = 2;
    std::string levelName;
    std::string nextLevelName;
    bool isSettingUpLevel = false;
    bool isInitialized = false;
    engine::Ref<engine::GameObject> currentBackground;
    float currentZoomAmount = 0;
    engine::TemplateRef currentBackgroundPrefab;
    bool completedMainThemes = false;
    int failCount = 0;
    engine::Ref<engine::Transform> extraCamTarget;
    engine::Ref<Boss> currentBoss;
    bool bossLevel = false;
    bool completedLevel = false;
    bool levelCompleteUIIsActive = false;
    engine::Ref<engine::Transform> finalTarget;
    engine::Ref<LevelDifficultyManager> levelDifficultyManager;
    // A level to build instead of the level choice: the level designers' sandbox sets it.
    engine::TemplateRef levelOverride;
    // False when a tool (the level sandbox) runs the set-ups itself: then neither the first
    // frame nor a completion moves on to the next step of the game, and a restart builds the
    // same level again. A failure still opens the game over with its continue.
    bool drivesLevelLoop = true;
    // On this object; looked up on creation when not set.
    engine::Ref<BackgroundSetter> backgroundSetter;

    // The level set-up: builds the level and lays the main character at its start.
    void Init();
    // Frames the current target from where the character stands.
    void AdjustScreenAccordingToNextTarget(engine::Vector2 _currentPosition);
    void OnLevelComplete();
    // The completed level's move on and the crystal balance its reward makes, in one write of
    // the saved progress, so no stop between a payment and the level index pays a level twice
    // or loses its reward. Once per completion; false when nothing was written to the saved
    // progress (then the caller saves the balance itself).
    bool SaveCompletion(int crystalBalance);
    // After a completed level's reward: the completion is saved unless the reward already
    // saved it, and the store opens. Runs once per completion.
    void ShowCharacterSelectMenu();
    void LevelFailed();
    void Continue();
    void RestartLevelRequested();
    void RestartLevel();
    // A boss died: the world moves on to its next theme, held until the level's completion
    // is saved.
    void IncrementWorldIndex();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The themes in the order the world moves through them, and a theme's place in it.
    static LevelTheme WorldTheme(int _themeIndex);
    static int WorldThemeIndex(LevelTheme theme);

private:
    void NewLevel();
    // The level of this set-up: the chosen one, or the failed one again.
    engine::GameObject* CreateLevel();
    void RandomizeTheme();
    engine::Routine InitGameLanguage();
    std::shared_ptr<engine::Material> NewMaterial(LevelTheme _theme) const;
    void TextureGround(LevelTheme theme, const Settings::LevelOffset& offsets);
    void PlaceBackground(LevelTheme theme);
    void ReplaceTargets(LevelTheme theme);
    // Puts the boss at the step's waypoints with its own target in place of the step's.
    void PlaceBoss(Levels& step, const TargetSections& authored);
    void OffsetPoints();
    // Moving targets start from where OffsetPoints left them.
    void StartMovingTargets();

    engine::Ref<GameStateManager> subscribedState_;
    // The current boss's introduction has been started by a framing.
    bool bossIntroductionStarted_ = false;
    // This completion's move on is saved (by the reward's payment or on the way to the store).
    bool completionSaved_ = false;
    BackgroundCache backgrounds_;
    TargetPool targets_;
};

}  // namespace Reachling
