/*
 * Builds each level and carries play from one level's end to the start of the next. Init runs a
 * set-up: it resets the per-level flags, has NewLevel build and dress the template, then lays the
 * snake at the start and frames the first target. isSettingUpLevel goes up at the start of Init
 * and comes down on the last line of NewLevel, which is how Init tells a finished build from an
 * abandoned one. OnLevelComplete and LevelFailed leave completedLevel and failCount behind, and
 * these decide whether the next set-up chooses a new template or rebuilds the failed one. The
 * saved progress is read again at each Init, so it overrides the level and theme held in memory.
 */
#include "game/levels/LevelManager.h"

#include <algorithm>

#include "engine/camera/CameraRig2D.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/shapes/Shape2D.h"
#include "engine/tween/TweenManager.h"
#include "game/character/Snake.h"
#include "game/character/SnakeManager.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/core/GameStateManager.h"
#include "game/levels/BackgroundSetter.h"
#include "game/levels/Boss.h"
#include "game/levels/BossMover.h"
#include "game/levels/CameraController.h"
#include "game/levels/FinishFlag.h"
#include "game/levels/GroundExtension.h"
#include "game/levels/LevelDifficultyManager.h"
#include "game/levels/LevelPoints.h"
#include "game/levels/LevelScreenCalls.h"
#include "game/levels/Parallaxing.h"
#include "game/levels/PlatformPattern.h"
#include "game/localisation/TutorialManager.h"
#include "game/progress/DataManager.h"
#include "game/progress/ProgressSaves.h"
#include "game/services/SoundManager.h"
#include "game/targets/MovingTargetBase.h"
#include "game/targets/MovingTargetMotion.h"
#include "game/targets/ScoreManager.h"
#include "game/targets/TargetSections.h"

namespace Reachling {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Null both for an empty point and for an object without TargetSections, so callers need only one
// check.
TargetSections* SectionsOf(const engine::Ref<Transform>& point) {
    return point ? point->gameObject().GetComponent<TargetSections>() : nullptr;
}

// The saved progress, when the game runs with it; the singleton's lookup would create one.
Data::DataManager* SavedProgress() {
    return Data::DataManager::Existing();
}

// The fallback is used when the game runs without saved progress: Start passes 0, which leads to
// the tutorial, and RestartLevel passes its own levelIndex.
int SavedLevelIndex(int fallback) {
    Data::DataManager* data = SavedProgress();
    return data ? data->currentLevelIndex : fallback;
}

// Levels 7, 14, 21, ... end in a boss.
constexpr int kBossLevelEvery = 7;
// Delays after the last target, in unscaled seconds.
constexpr float kLevelCompleteTextDelay = 1.2f;
// Both delays count from OnLevelComplete, so the reward follows the text by 1.3 seconds.
constexpr float kRewardScreenDelay = 2.5f;

}  // namespace

// References that are already set are kept; the lookups here only fill empty ones.
void LevelManager::Awake() {
    Accessible<LevelManager>::Awake();
    levelDifficultyManager = GetComponent<LevelDifficultyManager>();
    if (!camController) {
        if (engine::Camera* main = engine::Camera::main()) {
            camController = main->GetComponent<CameraController>();
        }
    }
    // Decided once by the exact pixel width and used by NewLevel to pick the level offsets.
    // AdjustScreenAccordingToNextTarget reads the width again for its own thresholds.
    isIphoneX = engine().screen().width == 1125;
    // The scene's own strip is hidden but not destroyed, because TextureGround still reads its x
    // to place the strip it instantiates for each level.
    if (groundExtension) {
        groundExtension->gameObject().SetActive(false);
    }
    currentGroundExtension = nullptr;
    if (!backgroundSetter) {
        backgroundSetter = GetComponent<BackgroundSetter>();
    }
}

// Subscribes to failure and continue in both modes. Only when this object drives the loop does it
// go on to open the store or the tutorial; a tool calls Init itself.
void LevelManager::Start() {
    if (GameStateManager* state = GameStateManager::Instance()) {
        state->onGameOver.Add(this, &LevelManager::LevelFailed);
        state->onContinueAfterAds.Add(this, &LevelManager::Continue);
        // The instance is remembered so that OnDestroy unsubscribes from this same object rather
        // than looking the singleton up again.
        subscribedState_ = state;
    }
    if (!drivesLevelLoop) {
        return;
    }
    Data::DataManager* data = SavedProgress();
    if (data) {
        // Made under the scene's first black, so the first set-up does not generate it.
        NewMaterial(WorldTheme(data->currentThemeIndex));
    }
    LevelScreenCalls::LogEvent("ColdStart", "");
    // The flag lives on the saved-progress object, so a later Start that finds the same object
    // logs no second AppStarted. Without that object the event is logged at each Start.
    if (!data || !data->loggedAppStarted) {
        if (data) {
            data->loggedAppStarted = true;
        }
        LevelScreenCalls::LogEvent("AppStarted", "");
    }
    // The loop ends when the search finds no boss, so each one must be gone before the next pass;
    // that is why it is destroyed immediately.
    while (Boss* boss = engine().FindObjectOfType<Boss>()) {
        engine().DestroyImmediate(&boss->gameObject());
    }
    // Any saved index above the first level opens the store, and the level and background already
    // in the scene are cleared because the next set-up builds its own. Index 0, or no saved
    // progress, keeps the scene's level for the tutorial.
    if (SavedLevelIndex(0) != 0) {
        backgrounds_.Hide(currentBackground.Get());
        currentBackground = nullptr;
        level = LevelPoints::Instance();
        if (LevelPoints* existing = level.Get()) {
            engine().Destroy(&existing->gameObject());
        }
        LevelScreenCalls::ShowStore(*this);
    } else {
        LevelScreenCalls::HideStore(*this);
        LevelScreenCalls::ShowTutorial(*this);
    }
    failCount = 0;
    StartRoutine(InitGameLanguage());
}

// Checks every 0.2 seconds until the saved progress exists and reports itself initialised. It is
// fetched again on each pass because it may not exist yet when the routine starts.
engine::Routine LevelManager::InitGameLanguage() {
    while (true) {
        Data::DataManager* data = SavedProgress();
        if (data && data->initializationComplete) {
            break;
        }
        co_await engine::WaitForSeconds(0.2f);
    }
    LevelScreenCalls::InitLanguage();
}

// The reference is empty when Start found no game state, and then there is nothing to undo.
void LevelManager::OnDestroy() {
    if (GameStateManager* state = subscribedState_.Get()) {
        state->onGameOver.Remove(this, &LevelManager::LevelFailed);
        state->onContinueAfterAds.Remove(this, &LevelManager::Continue);
    }
}

// Every step depends on the ones before it: the old flag and boss are released before NewLevel,
// the snake is initialised on the finished level, and the camera is framed from where the snake
// then stands.
void LevelManager::Init() {
    levelCompleteUIIsActive = false;
    // nextLevelName still comes from the previous set-up, so it names the level about to be built:
    // after "level_3" is completed it reads "level_4". A retry arrives with completedLevel false
    // and logs nothing.
    if (completedLevel) {
        completedLevel = false;
        LevelScreenCalls::LogEvent("LevelStarted", nextLevelName);
    }
    screenAdjusted = false;
    isSettingUpLevel = true;
    currentZoomAmount = 0;
    // The saved values win over those in memory, so a theme step made by IncrementWorldIndex in a
    // level that was never completed is dropped here.
    if (Data::DataManager* data = SavedProgress()) {
        levelIndex = data->currentLevelIndex;
        themeIndex = data->currentThemeIndex;
        completedMainThemes = data->completedMainThemes;
        // Past the first level the lesson never comes back.
        if (levelIndex >= 1) {
            if (UI::TutorialManager* tutorial = UI::TutorialManager::Instance()) {
                engine().Destroy(&tutorial->gameObject());
            }
        }
    }

    SnakeManager* snakes = SnakeManager::Instance();
    mainSnake = snakes ? snakes->MainSnake() : nullptr;
    // Without a snake the old level stays untouched and isSettingUpLevel stays true.
    if (!mainSnake) {
        return;
    }
    if (mainSnake->snakeMotor) {
        mainSnake->snakeMotor->moveCount = 0;
    }
    if (camController) {
        camController->Init(&mainSnake->transform(), true);
    }
    mainSnake->transform().SetParent(nullptr, true);
    // NewLevel may have hung the flag under the last boss's target. Destroying a parent takes its
    // children along, so the flag is detached before the boss is destroyed.
    if (flag) {
        flag->transform().SetParent(nullptr, true);
    }
    if (Boss* boss = currentBoss.Get()) {
        engine().Destroy(&boss->gameObject());
        currentBoss = nullptr;
    }
    // Cleared for each set-up, so a retried boss gets its introduction again from the first
    // framing that reaches it.
    bossIntroductionStarted_ = false;
    NewLevel();
    // NewLevel leaves the flag raised on each of its early returns; the snake, pickups and camera
    // need a complete level, so the set-up stops here.
    if (isSettingUpLevel) {
        return;
    }
    mainSnake->Init();
    if (flag) {
        flag->Init();
    }
    LevelScreenCalls::PlacePickups(*this);
    LevelScreenCalls::InitScreens();
    if (UI::ScoreManager* score = UI::ScoreManager::Instance()) {
        score->Init();
    }
    // Must follow the snake's own Init, as the framing distance is measured from its position and
    // the target is taken from its motor.
    AdjustScreenAccordingToNextTarget(mainSnake->transform().position().xy());
    if (camController) {
        camController->CenterOnTargets();
    }
    // Meshes shown later in the level (figures, a body stretching) then fit in the draw list's
    // and the fringes' storage without allocating in play.
    engine().Module<engine::RenderModule>().MakeRoomAfterNextGather();
    // Stays true for the rest of this object's life, which also keeps NewLevel from logging a
    // LevelStarted of its own again.
    isInitialized = true;
    engine::Log::Info("Initialized level", this);
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record(
            "level_started", {{"level", levelName}, {"targets", level ? level->levels.size() : 0}});
    }
}

// The override comes first, then the failed template again, then a fresh choice. Null means
// nothing could be built, and NewLevel gives up on it.
engine::GameObject* LevelManager::CreateLevel() {
    if (!levelOverride.empty()) {
        const engine::Template* source = levelOverride.Resolve();
        return source ? engine::Instantiate(*source) : nullptr;
    }
    LevelDifficultyManager* manager = levelDifficultyManager.Get();
    if (!manager) {
        return nullptr;
    }
    // Levels are counted from one here: levelIndex 6 is level 7, and 7 % 7 == 0 makes it a boss
    // level, while levelIndex 7 is level 8 and ordinary. A set bossTest turns every level into a
    // boss level.
    int number = levelIndex + 1;
    bool boss = (settings && !settings->bossTest.empty()) || number % kBossLevelEvery == 0;
    if (failCount == 0) {
        return boss ? manager->BossLevel() : manager->Level(levelIndex);
    }
    // A failed level comes back until it is completed.
    const engine::TemplateRef& again = boss ? manager->levelDifficulty.currentBossLevelPrefab
                                            : manager->levelDifficulty.currentLevelPrefab;
    const engine::Template* source = again.Resolve();
    // When no template is remembered or it does not resolve, a fresh choice is made as if the
    // level had not failed.
    if (!source) {
        return boss ? manager->BossLevel() : manager->Level(levelIndex);
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("level_choice",
                              {{"pool", "again"}, {"template", again.name}, {"index", -1}});
    }
    return engine::Instantiate(*source);
}

// Replaces the old level with a new one and prepares it for play. The targets are swapped before
// the points are shifted, so that the shift reaches the live targets, and the flag is placed
// between the two.
void LevelManager::NewLevel() {
    if (GameStateManager* state = GameStateManager::Instance()) {
        state->SetGameState(GameState::Transitioning);
    }
    // ReplaceTargets parents pooled targets under the level, so they are parked before the old
    // level is destroyed; otherwise they would go with it.
    targets_.Park();
    if (LevelPoints* previous = LevelPoints::Instance()) {
        engine().Destroy(&previous->gameObject());
    }
    const Settings::LevelOffset offsets =
        settings ? (isIphoneX ? settings->iphoneX : settings->normalDevice)
                 : Settings::LevelOffset{};
    engine::GameObject* created = CreateLevel();
    if (!created) {
        engine::Log::Error("No level template to build", this);
        return;
    }
    created->SetActive(true);
    created->transform().SetPosition({0, offsets.levelYPos, 0});
    level = LevelPoints::Instance();
    if (!level) {
        engine::Log::Error("The level template has no LevelPoints at its root", this);
        return;
    }

    LevelTheme theme = WorldTheme(themeIndex);
    TextureGround(theme, offsets);
    PlaceBackground(theme);

    // levelIndex counts from zero and the names from one: index 4 gives currentLevel 5, nextLevel
    // 6, "level_5" and "level_6".
    currentLevel = levelIndex + 1;
    nextLevel = levelIndex + 2;
    levelName = "level_" + std::to_string(currentLevel);
    // Only the first finished set-up logs here; Init logs the later starts after a completion.
    if (!isInitialized) {
        LevelScreenCalls::LogEvent("LevelStarted", levelName);
    }
    nextLevelName = "level_" + std::to_string(currentLevel + 1);

    ReplaceTargets(theme);
    // Under a boss's target the flag becomes a child, so it travels with the boss and also takes
    // part in the lift of OffsetPoints. At an ordinary target only the position is copied, so the
    // flag keeps the height from before that lift.
    if (flag && finalTarget) {
        TargetSections* last = SectionsOf(finalTarget);
        if (last && last->isBossTarget) {
            flag->transform().SetParent(finalTarget.Get(), false);
            flag->transform().SetLocalPosition({0, -0.3f, 0});
        } else {
            flag->transform().SetPosition(finalTarget->position());
        }
    }
    OffsetPoints();
    StartMovingTargets();
    targetPointIndex = 0;
    // Reached only when every required step succeeded; Init reads it as the sign to go on.
    isSettingUpLevel = false;
}

void LevelManager::StartMovingTargets() {
    for (Levels& step : level->levels) {
        TargetSections* sections = SectionsOf(step.targetPoint);
        if (!sections || !sections->moving) {
            continue;
        }
        MovingTargetMotion* motion = sections->GetComponent<MovingTargetMotion>();
        // A pooled target may still carry the component from an earlier level, so it is added only
        // when missing.
        if (!motion) {
            motion = &sections->gameObject().AddComponent<MovingTargetMotion>();
        }
        motion->Begin();
    }
}

namespace {

// A theme's place in this table is the theme index kept in the saved progress, so reordering would
// change the theme of existing saves. The length 10 is written out in the two functions below and
// must change along with the table.
constexpr LevelTheme kWorldThemes[] = {
    LevelTheme::rock1, LevelTheme::rock2, LevelTheme::rock3, LevelTheme::rock4, LevelTheme::rock5,
    LevelTheme::grass, LevelTheme::sand,  LevelTheme::mud1,  LevelTheme::mud2,  LevelTheme::ice};

}  // namespace

// An index outside 0 to 9 gives rock1, so an out-of-range saved value still yields a usable theme.
LevelTheme LevelManager::WorldTheme(int _themeIndex) {
    return _themeIndex >= 0 && _themeIndex < 10 ? kWorldThemes[_themeIndex] : LevelTheme::rock1;
}

// The inverse of WorldTheme: grass gives 5. A theme that is not in the table gives 0, the place of
// rock1.
int LevelManager::WorldThemeIndex(LevelTheme theme) {
    for (int i = 0; i < 10; ++i) {
        if (kWorldThemes[i] == theme) {
            return i;
        }
    }
    return 0;
}

// Null without a level group. Start and IncrementWorldIndex drop the result and call this only to
// have the material made early, which relies on the group keeping it.
std::shared_ptr<engine::Material> LevelManager::NewMaterial(LevelTheme _theme) const {
    return levelGroup ? levelGroup->Material(_theme) : nullptr;
}

void LevelManager::TextureGround(LevelTheme theme, const Settings::LevelOffset& offsets) {
    // The platform is found by its exact object name, and it needs a Shape2D to be textured; a
    // level without either keeps its authored ground.
    if (Transform* platform = level->transform().Find("Platform(Clone)")) {
        if (platform->gameObject().GetComponent<engine::Shape2D>()) {
            PlatformPattern& pattern = platform->gameObject().AddComponent<PlatformPattern>();
            pattern.groundMaterial = NewMaterial(theme);
            pattern.GenerateTexture();
        }
    }
    // The strip is created outside the level's hierarchy, so destroying the old level does not
    // remove it and it has to be replaced here.
    if (engine::GameObject* strip = currentGroundExtension.Get()) {
        engine().Destroy(strip);
    }
    currentGroundExtension = nullptr;
    const engine::Template* stripTemplate = groundExtensionPrefab.Resolve();
    if (stripTemplate) {
        // The x comes from the scene's hidden strip and the y from the device's offsets, with 0 as
        // x when the scene has no strip.
        float x = groundExtension ? groundExtension->transform().position().x : 0;
        currentGroundExtension =
            engine::Instantiate(*stripTemplate, {x, offsets.groundExtensionYPos, 0});
        if (GroundExtension* strip = currentGroundExtension->GetComponent<GroundExtension>()) {
            strip->Init(NewMaterial(theme));
        }
    }
}

// currentBackgroundPrefab carries the choice from one set-up to the next. A failure leaves it
// filled, so the same background is shown again; OnLevelComplete empties it, which forces a new
// choice here.
void LevelManager::PlaceBackground(LevelTheme theme) {
    backgrounds_.Hide(currentBackground.Get());
    currentBackground = nullptr;
    // A retried level keeps its background; the tutorial has its own and moves no theme on.
    bool tutorial = levelIndex == 0;
    if (currentBackgroundPrefab.empty() && !tutorial && backgroundSetter) {
        currentBackgroundPrefab = backgroundSetter->SetBackground(theme);
    }
    // The tutorial's background also stands in when there is no setter or it offers nothing for
    // the theme.
    if (currentBackgroundPrefab.empty() && settings) {
        currentBackgroundPrefab = settings->tutorialLevelBackground;
    }
    if (currentBackgroundPrefab.empty()) {
        return;
    }
    currentBackground = backgrounds_.Show(currentBackgroundPrefab);
    if (!currentBackground) {
        return;
    }
    if (Parallaxing* parallax = camController ? camController->parallaxing.Get() : nullptr) {
        for (Transform* child : currentBackground->transform().children()) {
            parallax->SortBackgroundObjects(*child);
        }
    }
}

// Swaps each authored target for a pooled one at the same place. The authored object is the source
// of the settings copied over, so it is removed last in each pass. Without settings the authored
// targets stay as they are.
void LevelManager::ReplaceTargets(LevelTheme theme) {
    const engine::TemplateRef* medium = settings ? &settings->targetPrefabs.medium : nullptr;
    for (size_t i = 0; i < level->levels.size(); ++i) {
        Levels& step = level->levels[i];
        TargetSections* authored = SectionsOf(step.targetPoint);
        if (!authored || !medium) {
            continue;
        }
        Vector3 at = authored->transform().position();
        TargetSections* live = targets_.Take(*medium, {at.x, at.y, -1}, &level->transform());
        if (!live) {
            continue;
        }
        // The step must point at the live target from here on, because OffsetPoints,
        // StartMovingTargets and the camera all reach targets through it. currentIndex ties the
        // target back to its step.
        step.targetPoint = &live->transform();
        live->currentIndex = static_cast<int>(i);
        if (authored->moving) {
            std::shared_ptr<engine::Material> ground = NewMaterial(theme);
            live->moving = true;
            live->CopyMoveComponentValues(authored->movingTarget);
            if (live->movingTargetLR) {
                live->movingTargetLR->SetSharedMaterial(ground);
            }
            if (MovingTargetBase* base =
                    live->gameObject().GetComponentInChildren<MovingTargetBase>(true)) {
                PlatformPattern& pattern = base->gameObject().AddComponent<PlatformPattern>();
                pattern.groundMaterial = ground;
                pattern.GenerateTexture();
            }
            live->HideGhostTarget();
            // Its base carries it, so it has no pillar into the ground to slide through.
            if (Transform* pillar = live->transform().Find("Perfect/Platform/Pillar")) {
                pillar->gameObject().SetActive(false);
            }
        }
        if (authored->specialTarget) {
            live->specialTarget = true;
            live->CopyAdditionalCamTargetValues(*authored);
        }
        // Decided anew in each pass, so after the loop it tells whether the last replaced step
        // holds a boss, not whether any step does.
        bossLevel = false;
        if (authored->isBossTarget) {
            PlaceBoss(step, *authored);
            // Without a boss a boss target could never be defeated and the level would never
            // end, so it plays as an ordinary target.
            if (!currentBoss) {
                engine::Log::Warning("Step " + std::to_string(i + 1) +
                                         " has a boss target but the game has no boss: it "
                                         "plays as an ordinary target",
                                     this);
            }
            bossLevel = currentBoss.Get() != nullptr;
        }
        // Read again on each pass because the last step is swapped last. With five steps, the
        // first four passes store the fifth step's authored target, and the fifth pass replaces it
        // with the live one before the authored object is removed.
        if (!bossLevel) {
            finalTarget = level->levels.back().targetPoint;
        }
        authored->Remove();
    }
}

// On failure currentBoss stays empty, which ReplaceTargets checks afterwards. The step must be an
// element of level->levels, since its index is worked out from its address.
void LevelManager::PlaceBoss(Levels& step, const TargetSections& authored) {
    // A test boss comes before the first listed boss; with neither, the empty choice makes the
    // method return without placing anything.
    const engine::TemplateRef& choice =
        settings && !settings->bossTest.empty()
            ? settings->bossTest
            : (settings && !settings->bosses.empty() ? settings->bosses.front()
                                                     : engine::TemplateRef{});
    const engine::Template* source = choice.empty() ? nullptr : choice.Resolve();
    engine::GameObject* created = source ? engine::Instantiate(*source) : nullptr;
    Boss* boss = created ? created->GetComponent<Boss>() : nullptr;
    // A boss without its own target could not end the level, so the instance is discarded before
    // currentBoss is set.
    if (!boss || !boss->target) {
        if (created) {
            engine().DestroyImmediate(created);
        }
        return;
    }
    created->SetActive(true);
    if (BossMover* mover = boss->mover.Get()) {
        mover->Initialize(authored.bossTargetPoints);
    }
    currentBoss = boss;
    boss->Init();
    TargetSections& target = *boss->target;
    target.isBossTarget = true;
    target.CopyBossTargetValues(authored);
    // The distance from the start of the array is the step's index: the third step gives 2.
    target.currentIndex = static_cast<int>(&step - level->levels.data());
    finalTarget = &target.transform();
    // ReplaceTargets has already taken an ordinary target for this step; it is destroyed and the
    // boss's own target takes its place.
    if (Transform* medium = step.targetPoint.Get()) {
        engine().DestroyImmediate(&medium->gameObject());
    }
    step.targetPoint = finalTarget;
    // The boss's corners go on the end of the last step, whichever step holds the boss. Only the
    // inner list grows; levels itself must not, because step refers into it.
    Levels& last = level->levels.back();
    for (const engine::Ref<Transform>& point : boss->points) {
        last.points.push_back(point);
    }
    // One more corner far beyond the boss, so a long body lies along the ground past it.
    if (Transform* end = last.points.empty() ? nullptr : last.points.back().Get()) {
        Vector3 p = end->position();
        // Added after the boss's own points so that it extends the final corner: an end at x 40
        // gets one more at x 60, at the same height.
        engine::GameObject& beyond = engine().CreateObject("Point Beyond The Boss", end->parent());
        beyond.transform().SetPosition({p.x + 20, p.y, 0});
        last.points.emplace_back(&beyond.transform());
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("boss_placed", {{"template", choice.name},
                                              {"waypoints", authored.bossTargetPoints.size()},
                                              {"health", boss->maxHealth}});
    }
}

// Lifts the path by nearly half the body's width, so the body rests on the ground instead of being
// centred on its line. A width of 0.3 gives a = 0.15 - 0.025 = 0.125. It shifts positions in
// place, so it must run exactly once per built level.
void LevelManager::OffsetPoints() {
    float width = mainSnake && mainSnake->snakeRenderer ? mainSnake->snakeRenderer->width : 0.3f;
    float a = width * 0.5f - 0.025f;
    for (Levels& step : level->levels) {
        for (size_t j = 0; j < step.points.size(); ++j) {
            Transform* point = step.points[j].Get();
            if (!point) {
                continue;
            }
            float b = a * 0.5f;
            Vector3 p = point->position();
            // The previous point has already been lifted by a, so with a = 0.125 the authored rise
            // must reach 0.325 to count. For authored corners (4, 0) and (4, 1), the first was
            // moved to (4.0625, 0.125); the rise of 0.875 takes it back to x 4, and the second
            // ends at (3.9375, 1.125). A step's first point is never compared with the step
            // before.
            if (j > 0 && step.points[j - 1]) {
                Transform& previous = *step.points[j - 1];
                previousPointPos = previous.position().xy();
                if (p.y - previousPointPos.y >= 0.2f && previousPointPos.y < p.y) {
                    // A rise: keep the body off the riser by moving both points back.
                    previous.SetPosition({previousPointPos.x - a * 0.5f, previousPointPos.y, 0});
                    b = -a * 0.5f;
                }
            }
            point->SetPosition({p.x + b, p.y + a, 0});
        }
    }
    for (size_t i = 0; i < level->levels.size(); ++i) {
        Transform* target = level->levels[i].targetPoint.Get();
        if (!target) {
            continue;
        }
        Vector3 p = target->position();
        target->SetPosition({p.x, p.y + a, 0});
        if (TargetSections* sections = target->gameObject().GetComponent<TargetSections>()) {
            // The sections take the opposite offset to the lift just given to their target.
            sections->OffsetLocalSections(-a);
            // Only the first target is visible at the start; the later ones wait to be revealed.
            if (i > 0) {
                sections->StartHidden();
            }
        }
    }
    if (Transform* start = level->startPoint.Get()) {
        Vector3 p = start->position();
        start->SetPosition({p.x, p.y + a, 0});
    }
}

void LevelManager::AdjustScreenAccordingToNextTarget(Vector2 _currentPosition) {
    if (!camController || !level) {
        return;
    }
    CameraController& camera = *camController;
    engine::CameraRig2D* rig = camera.cameraRig.Get();
    // The extra target of the previous framing is let go first, so it does not keep pulling the
    // camera towards a place already passed.
    if (Transform* extra = extraCamTarget.Get(); extra && rig && rig->FindTarget(extra)) {
        rig->RemoveTarget(extra, 0);
        extraCamTarget = nullptr;
    }
    camera.ResetCamera();
    // The motor's index overrides the one counted here, so the increment at the end matters only
    // while there is no motor.
    if (mainSnake && mainSnake->snakeMotor) {
        targetPointIndex = mainSnake->snakeMotor->targetIndex;
    }
    // The index may lie past the last step, in which case there is nothing left to frame.
    if (targetPointIndex < 0 || targetPointIndex >= static_cast<int>(level->levels.size())) {
        return;
    }
    TargetSections* sections =
        SectionsOf(level->levels[static_cast<size_t>(targetPointIndex)].targetPoint);
    if (!sections) {
        return;
    }
    // A special target joins the camera's targets itself and reveals the steps it lists. Indexes
    // outside the level are skipped.
    if (sections->specialTarget) {
        extraCamTarget = &sections->transform();
        if (rig) {
            rig->AddTarget(sections->transform(), 1, 0, 0, {0, 0});
        }
        for (int index : sections->indexes) {
            if (index >= 0 && index < static_cast<int>(level->levels.size())) {
                if (TargetSections* revealed =
                        SectionsOf(level->levels[static_cast<size_t>(index)].targetPoint)) {
                    revealed->ShowTarget();
                }
            }
        }
    }
    Boss* boss = sections->isBossTarget ? currentBoss.Get() : nullptr;
    if (boss && !boss->completedIntroduction && !bossIntroductionStarted_) {
        // Once per boss: the camera turns to it and play waits for its introduction.
        bossIntroductionStarted_ = true;
        if (rig) {
            rig->AddTarget(boss->transform(), 1, 1, 0, {0, 0});
        }
        camera.SetGroundedState(false, false);
        if (GameStateManager* state = GameStateManager::Instance()) {
            state->SetGameState(GameState::Paused);
        }
        // The boss can be destroyed within the 0.95 seconds, so the callback holds a reference it
        // can test rather than a raw pointer. The delay runs in unscaled time, as a pause may stop
        // scaled time.
        engine::Ref<Boss> introduced = boss;
        engine::Tweens()
            .DelayedCall(
                0.95f,
                [introduced] {
                    if (Boss* b = introduced.Get()) {
                        b->Introduction();
                    }
                },
                true)
            .SetLink(boss);
        boss->ShowBossBattleText();
    }
    // A boss comes first, then a special target's additional camera target, then the target
    // itself.
    Transform* framed = boss ? &boss->transform()
                        : sections->specialTarget && sections->additionalCameraTarget
                            ? sections->additionalCameraTarget.Get()
                            : &sections->transform();
    // A moving target is framed at the far end of its way, so that all of it stays in view.
    if (Transform* destination = sections->movingTarget.targetDestination.Get();
        !boss && sections->moving && destination &&
        destination->position().x > framed->position().x) {
        framed = destination;
    }
    Vector2 f = framed->position().xy();
    // With vertical tracking only targets below height 1 count as grounded; without it every
    // target does.
    if (level->enableCameraVerticalTracking) {
        camera.SetGroundedState(f.y < 1, true);
    } else {
        camera.SetGroundedState(true, false);
    }
    // Measured to a point 5 units past the framed object, so the zoom leaves room beyond it.
    float d = Vector2::Distance(_currentPosition, {f.x + 5, f.y});
    int w = engine().screen().width;
    // The distance from which the view must zoom depends on the screen's width: 14 from 1536
    // pixels up, 12.3 at exactly 1125, and 13 otherwise.
    float threshold = w >= 1536 ? 14.0f : (w == 1125 ? 12.3f : 13.0f);
    if (d >= threshold) {
        // A larger distance gets a smaller divisor and so a stronger zoom. At 1080 pixels, a
        // distance of 15 gives 15 / 4 = 3.75 and 18 gives 18 / 3 = 6; at 1125 pixels, 18 gives 18
        // / 2.1, about 8.6. The equality test works because threshold was assigned from the same
        // literal.
        float divisor = threshold == 12.3f && d > 16 ? 2.1f : (d < 16 ? 4.0f : 3.0f);
        currentZoomAmount = d / divisor;
        screenAdjusted = true;
        camera.AdjustCamera(currentZoomAmount, 0.9f, framed);
        if (engine::Trace::IsOpen()) {
            engine::Trace::Record("camera_zoom",
                                  {{"target", targetPointIndex}, {"amount", currentZoomAmount}});
        }
    } else if (screenAdjusted) {
        // The size is reset only if an earlier framing zoomed, so near targets in a row start no
        // needless camera motion.
        screenAdjusted = false;
        camera.ResetCameraSize(0.9f);
        currentZoomAmount = 0;
        if (engine::Trace::IsOpen()) {
            engine::Trace::Record("camera_zoom", {{"target", targetPointIndex}, {"amount", 0}});
        }
    }
    // Stops at the last step, so repeated calls go on framing the final target.
    if (targetPointIndex < static_cast<int>(level->levels.size()) - 1) {
        ++targetPointIndex;
    }
}

// Marks the level as completed and schedules the text and the reward. Nothing is saved yet: the
// two flags set here and completedLevel together allow one SaveCompletion.
void LevelManager::OnLevelComplete() {
    levelCompleteUIIsActive = true;
    completionSaved_ = false;
    // Emptied so that the next set-up chooses a new background; after a failure it stays filled.
    currentBackgroundPrefab = {};
    LevelScreenCalls::LogEvent("LevelCompleted", levelName);
    if (camController) {
        camController->SetFollowCamera(false);
    }
    if (flag) {
        flag->ShowConfetti();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayLevelCompleteSFX();
    }
    // Copied before the increment because the text appears later: completing level 5 announces 5
    // while currentLevel already reads 6.
    int completed = currentLevel;
    failCount = 0;
    completedLevel = true;
    ++currentLevel;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("level_completed", {{"level", levelName}});
    }
    if (!drivesLevelLoop) {
        return;
    }
    // Both calls are linked to this object, so they end with it; the second one uses this when it
    // fires.
    engine::Tweens()
        .DelayedCall(
            kLevelCompleteTextDelay,
            [completed] { LevelScreenCalls::ShowLevelComplete(completed); }, true)
        .SetLink(this);
    engine::Tweens()
        .DelayedCall(
            kRewardScreenDelay, [this] { LevelScreenCalls::ShowReward(*this); }, true)
        .SetLink(this);
}

bool LevelManager::SaveCompletion(int crystalBalance) {
    if (!completedLevel || !levelCompleteUIIsActive || completionSaved_) {
        return false;  // once per completion
    }
    // Set before anything is written, so a second call returns false and cannot advance levelIndex
    // twice.
    completionSaved_ = true;
    ++levelIndex;
    // The choice's state moves on with the level, so a game closed in the store goes on to
    // the next template; written before the level index, so a stop between the two writes
    // replays no template.
    if (LevelDifficultyManager* manager = levelDifficultyManager.Get()) {
        manager->Save();
    }
    Data::DataManager* data = SavedProgress();
    // levelIndex has still moved on in memory, but false tells the caller that the balance was not
    // written.
    if (!data) {
        return false;
    }
    data->SaveLevelProgress(levelIndex, themeIndex, completedMainThemes, crystalBalance);
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("crystals_saved", {{"count", crystalBalance}});
    }
    return true;
}

void LevelManager::ShowCharacterSelectMenu() {
    if (!completedLevel || !levelCompleteUIIsActive) {
        return;  // once per completion
    }
    // Without a reward screen nothing was paid: the balance is kept as it is.
    SaveCompletion(ProgressSaves::CrystalCount());
    // Cleared only after SaveCompletion, which refuses to save once this is false. Clearing it
    // also turns a second call into a no-op.
    levelCompleteUIIsActive = false;
    LevelScreenCalls::ShowStore(*this);
}

// Counts the failure and opens the game over; the level stays in place, so Continue can resume it.
void LevelManager::LevelFailed() {
    LevelScreenCalls::LogEvent("LevelFailed", levelName);
    LevelScreenCalls::DimGameplay(true);
    if (UI::ScoreManager* score = UI::ScoreManager::Instance()) {
        score->ShowGameOverScore();
    }
    // Any count above 0 makes CreateLevel rebuild the same template at the next set-up.
    ++failCount;
    if (LevelDifficultyManager* manager = levelDifficultyManager.Get()) {
        manager->failCount = failCount;
    }
    completedLevel = false;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("level_failed", {{"level", levelName}, {"failCount", failCount}});
    }
    // The game over and its continue run in the sandbox too: its designers try the same
    // failure a player sees. Out of the motor's own callback, so the restart's set-up can end
    // its motion.
    engine::Tweens()
        .DelayedCall(
            0, [this] { LevelScreenCalls::ShowGameOver(*this); }, true)
        .SetLink(this);
}

// Resumes the failed attempt in the same level. The combo is lost but the score stays, unlike in
// RestartLevel, and failCount is left as it is.
void LevelManager::Continue() {
    if (mainSnake && mainSnake->snakeMotor) {
        mainSnake->CallHook(&Snake::OnRetractStart, "OnRetractStart");
        mainSnake->snakeMotor->ContinueAttempt();
    }
    if (UI::ScoreManager* score = UI::ScoreManager::Instance()) {
        score->perfectComboCount = 0;
    }
    LevelScreenCalls::DimGameplay(false);
}

void LevelManager::IncrementWorldIndex() {
    // Themes advance one by one up to the last. The next boss after that sets completedMainThemes,
    // and from then on each step is a random theme.
    if (!completedMainThemes && themeIndex != Data::DataManager::kLastTheme) {
        ++themeIndex;
    } else {
        completedMainThemes = true;
        RandomizeTheme();
    }
    // Made now, seconds before the set-up that first shows the theme, so that set-up neither
    // generates its ground texture (about 2 ms) nor converts its first background.
    NewMaterial(WorldTheme(themeIndex));
    if (backgroundSetter) {
        backgrounds_.Prepare(backgroundSetter->NextBackground(WorldTheme(themeIndex)));
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("world_theme", {{"themeIndex", themeIndex},
                                              {"completedMainThemes", completedMainThemes}});
    }
}

// One draw is enough to avoid a repeat, because a match moves to its neighbour: drawing 4 while on
// 4 gives 3, and drawing 0 while on 0 gives 1.
void LevelManager::RandomizeTheme() {
    int v = engine().random().Range(0, Data::DataManager::kLastTheme);
    if (v == themeIndex) {
        v = v > 0 ? v - 1 : v + 1;
    }
    themeIndex = v;
}

void LevelManager::RestartLevelRequested() {
    RestartLevel();
}

// Clears what the failed attempt left in the camera, score and motor before a new set-up.
void LevelManager::RestartLevel() {
    if (camController) {
        camController->RemoveCamTargets();
    }
    if (UI::ScoreManager* score = UI::ScoreManager::Instance()) {
        score->perfectComboCount = 0;
        score->currentScore = 0;
    }
    if (mainSnake && mainSnake->snakeMotor) {
        // Init frames the first target by the motor's index, so the index must be back at 0 before
        // it runs.
        mainSnake->snakeMotor->targetIndex = 0;
    }
    if (SnakeManager* snakes = SnakeManager::Instance()) {
        snakes->ResetMainSnakeReference();
    }
    // Past the first saved level the player goes by way of the store. The first level, and any
    // level run by a tool, is set up again at once.
    if (drivesLevelLoop && SavedLevelIndex(levelIndex) > 0) {
        LevelScreenCalls::ShowStore(*this);
    } else {
        Init();
    }
}

}  // namespace Reachling
