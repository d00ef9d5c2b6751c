#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/core/Accessible.h"
#include "game/core/Enums.h"
#include "game/levels/LevelGroup.h"
#include "game/levels/LevelSettings.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace Reachling {

class Boss;
class CameraController;
class FinishFlag;
class GameStateManager;
class GroundExtension;
class LevelPoints;
class Snake;

// Runs the game at the grain of levels: builds each level in the scene, hands it to play and
// reacts to its end. This holds the level building and the camera framing; the rest of the
// lifecycle joins as the screens it opens are built.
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
    // A level to build instead of the level choice: the level designers' sandbox sets it.
    engine::TemplateRef levelOverride;

    // The level set-up: builds the level and lays the main character at its start.
    void Init();
    // Frames the current target from where the character stands.
    void AdjustScreenAccordingToNextTarget(engine::Vector2 _currentPosition);
    void OnLevelComplete();
    void LevelFailed();
    void Continue();
    void RestartLevelRequested();
    void RestartLevel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void NewLevel();
    const engine::Template* ChooseLevel() const;
    static LevelTheme WorldTheme(int _themeIndex);
    std::shared_ptr<engine::Material> NewMaterial(LevelTheme _theme) const;
    void TextureGround(LevelTheme theme, const Settings::LevelOffset& offsets);
    void PlaceBackground();
    void ReplaceTargets(LevelTheme theme);
    void OffsetPoints();

    engine::Ref<GameStateManager> subscribedState_;
};

}  // namespace Reachling
