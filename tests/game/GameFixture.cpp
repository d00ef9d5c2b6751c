/*
 * Sets up a small playable scene for game tests and drives it frame by frame. The constructor
 * registers builders for a target, a character and a level by name, then creates the managers and
 * the camera that use them. Starting a level names the template to build, lets the level manager
 * initialise from it and keeps the resulting character if it is the recording kind. Tests then
 * queue key presses, tick the engine and read results back from the journal, which the character's
 * hooks fill, or from the head's position.
 */
#include "GameFixture.h"

#include "engine/camera/CameraRig2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeEvents.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/character/SnakeSegmentPool.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelPoints.h"
#include "game/levels/LevelTemplate.h"
#include "game/targets/TargetHitChecker.h"
#include "game/targets/TargetSections.h"

namespace Reachling::testing {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

engine::GameObject& BuildTestTarget(engine::Engine& engine, Transform* parent) {
    GameObject& root = engine.CreateObject("Target", parent);
    TargetSections& sections = root.AddComponent<TargetSections>();
    float total = 0;
    for (float w : kZoneWidths) {
        total += w;
    }
    const char* names[5] = {"Good Left", "Great Left", "Perfect", "Great Right", "Good Right"};
    // Pointers to the named references, in the same left-to-right order as the names and widths,
    // so one loop index fills all three consistently.
    engine::Ref<TargetHitChecker>* zones[5] = {&sections.goodLeft, &sections.greatLeft,
                                               &sections.perfect, &sections.greatRight,
                                               &sections.goodRight};
    // The sprite list is ordered by pairs rather than by position: good left, good right, great
    // left, great right, perfect. The rightmost zone, i = 4, therefore goes into slot 1.
    const size_t spriteIndex[5] = {0, 2, 4, 3, 1};
    float left = -total / 2;
    for (int i = 0; i < 5; ++i) {
        GameObject& zone = engine.CreateObject(names[i], &root.transform());
        zone.transform().SetLocalPosition({left + kZoneWidths[i] / 2, 0, 0});
        left += kZoneWidths[i];
        auto& sprite = zone.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = engine::Sprite::Solid({kZoneWidths[i], 0.2f});
        auto& checker = zone.AddComponent<TargetHitChecker>();
        // Must be the layer that the test character's head is put on, or the two would not match.
        checker.snakeLayer = engine::LayerMask::Of({kSnakeLayer});
        *zones[i] = &checker;
        sections.sprites[spriteIndex[i]] = &sprite;
    }
    return root;
}

GameFixture::GameFixture() {
    engine::Log::SetStderrEnabled(false);
    snakeSettings.extendSpeed = 10;
    snakeSettings.moveSpeed = 20;
    snakeSettings.pullBackSpeed = 20;
    snakeSettings.maxLength = 20;

    auto& library = engine.Module<engine::TemplateLibrary>();
    // The builders run when a template is instantiated, not here. Those that capture the fixture
    // read its settings, journal and level shape as they are at that moment.
    library.Add({"TestTarget", [](engine::Engine& e, Transform* parent) -> GameObject& {
                     return BuildTestTarget(e, parent);
                 }});
    library.Add({"TestSnake", [this](engine::Engine& e, Transform* parent) -> GameObject& {
                     GameObject& root = e.CreateObject("TestSnake", parent);
                     auto& s = root.AddComponent<RecordingSnake>();
                     s.settings = &snakeSettings;
                     // Without this pointer the character notes nothing, and every wait on a hook
                     // would run to its frame limit.
                     s.journal = &journal;
                     root.AddComponent<SnakeMotor>();
                     auto& renderer = root.AddComponent<SnakeRenderer>();
                     renderer.settings = &snakeSettings;
                     renderer.width = 0.05f;
                     root.AddComponent<SnakeController>();
                     root.AddComponent<SnakeEvents>();
                     root.AddComponent<SnakeSegmentPool>();
                     renderer.tail = &e.CreateObject("Tail", &root.transform()).transform();
                     renderer.body = &e.CreateObject("Body", &root.transform()).transform();
                     GameObject& head = e.CreateObject("Head", &root.transform());
                     // The head is the one part of this character that gets a collider, so it
                     // alone carries the layer the target zones look for.
                     head.SetLayer(kSnakeLayer);
                     head.AddComponent<engine::CircleCollider2D>().radius = 0.05f;
                     renderer.head = &head.transform();
                     renderer.eyes = &e.CreateObject("Eyes", &root.transform()).transform();
                     return root;
                 }});
    library.Add({"TestLevel", [this](engine::Engine& e, Transform* parent) -> GameObject& {
                     GameObject& root = e.CreateObject("TestLevel", parent);
                     auto& level = root.AddComponent<LevelPoints>();
                     level.startPoint = &e.CreateObject("Start", &root.transform()).transform();
                     level.startPoint->SetLocalPosition(Vector3(levelShape.start));
                     // Each step gets its own authored target and corner points, all children of
                     // the level root, so the shape's coordinates are local to that root. Names
                     // count from 1: steps[0] becomes "Step 1".
                     for (size_t i = 0; i < levelShape.steps.size(); ++i) {
                         const StepShape& shape = levelShape.steps[i];
                         Levels step;
                         step.name = "Step " + std::to_string(i + 1);
                         GameObject& authored =
                             e.CreateObject("Authored Target", &root.transform());
                         // These sections stay empty, with no zones or sprites; the shape supplies
                         // just the target's position.
                         authored.AddComponent<TargetSections>();
                         authored.transform().SetLocalPosition(Vector3(shape.target));
                         step.targetPoint = &authored.transform();
                         for (Vector2 p : shape.points) {
                             Transform& point =
                                 e.CreateObject("Point", &root.transform()).transform();
                             point.SetLocalPosition(Vector3(p));
                             step.points.emplace_back(&point);
                         }
                         level.levels.push_back(std::move(step));
                     }
                     return root;
                 }});
    // Has to equal the name registered above, since the target is referred to by name. The same
    // holds for the default snake below.
    levelSettings.targetPrefabs.medium.name = "TestTarget";
    // Both device variants get the same height, so this offset does not depend on which one is
    // picked.
    levelSettings.normalDevice.levelYPos = 0;
    levelSettings.iphoneX.levelYPos = 0;

    // Stays open until the constructor returns, so it spans both the creation of the managers and
    // the assignments to their fields.
    engine::Engine::ConstructionScope scope(engine);
    state = &engine.CreateObject("GameStateManager").AddComponent<GameStateManager>();
    score = &engine.CreateObject("ScoreManager").AddComponent<UI::ScoreManager>();
    score->settings = &scoringSettings;
    snakes = &engine.CreateObject("SnakeManager").AddComponent<SnakeManager>();
    snakes->settings = &snakeSettings;
    snakes->defaultSnake.name = "TestSnake";
    levels = &engine.CreateObject("LevelManager").AddComponent<LevelManager>();
    levels->settings = &levelSettings;
    // The fixture builds each level itself, as the level sandbox does.
    levels->drivesLevelLoop = false;
    GameObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().orthographicSize = 10;
    camera.AddComponent<engine::CameraRig2D>();
    levels->camController = &camera.AddComponent<CameraController>();
}

// The log switch is static and outlasts the fixture, so it is turned back on for whatever runs
// next. This body runs before the members are destroyed, so the engine's own teardown already logs
// to stderr again.
GameFixture::~GameFixture() {
    engine::Log::SetStderrEnabled(true);
}

// The shape is stored first because the "TestLevel" builder reads it when the level is built.
void GameFixture::StartLevel(const LevelShape& level, int levelIndex) {
    levelShape = level;
    BuildLevel("TestLevel", levelIndex);
}

engine::SettingsResult GameFixture::StartLevelFile(const std::string& path, int levelIndex) {
    engine::SettingsResult loaded =
        RegisterLevelFile(engine.Module<engine::TemplateLibrary>(), "LevelFile", path);
    // On a failed load nothing is built and `snake` keeps its earlier value, null in a fresh
    // fixture, so callers check the result before using the character.
    if (loaded) {
        BuildLevel("LevelFile", levelIndex);
    }
    return loaded;
}

void GameFixture::BuildLevel(const std::string& templateName, int levelIndex) {
    levels->levelOverride.name = templateName;
    levels->levelIndex = levelIndex;
    // The managers get one frame before the level is initialised, and the new level gets another
    // one below.
    Run(1);
    levels->Init();
    // Gives null for a character of another type; the helpers that read `snake` or wait on the
    // journal need the recording one.
    snake = dynamic_cast<RecordingSnake*>(levels->mainSnake.Get());
    Run(1);
    // Drops the hooks noted during set-up, so a test sees just those that follow.
    journal.clear();
}

void GameFixture::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Tick();
    }
}

// The condition is tested before each tick, so one that already holds costs no frame. The last
// test comes after the final tick: with a limit of 3 there are at most 3 ticks and 4 tests.
bool GameFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        engine.Tick();
    }
    return done();
}

// Press and release are only queued, so each takes effect through the ticks that follow it. The
// wait accepts any ground hit noted since the journal was last cleared.
void GameFixture::Throw(int frames) {
    Hold();
    Run(frames);
    Release();
    RunUntil([this] { return Journaled("OnGroundHit"); });
}

// Matches the whole hook name anywhere in the journal, regardless of order or how often it occurs.
bool GameFixture::Journaled(const std::string& hook) const {
    return std::find(journal.begin(), journal.end(), hook) != journal.end();
}

// Needs a level started with the recording character, as `snake` is dereferenced unchecked.
Vector3 GameFixture::HeadPosition() const {
    return snake->snakeRenderer->head->position();
}

}  // namespace Reachling::testing
