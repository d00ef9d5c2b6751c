#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Template.h"
#include "game/character/Snake.h"
#include "game/character/SnakeManager.h"
#include "game/character/SnakeSettings.h"
#include "game/core/GameStateManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSettings.h"
#include "game/targets/ScoreManager.h"

namespace Reachling::testing {

// A character that writes every hook it receives into a journal.
class RecordingSnake : public Snake {
public:
    std::vector<std::string>* journal = nullptr;
    void OnContinue() override { Note("OnContinue"); }
    void OnReset() override { Note("OnReset"); }
    void OnDrop() override { Note("OnDrop"); }
    void OnExtend() override { Note("OnExtend"); }
    void OnRetractStart() override { Note("OnRetractStart"); }
    void OnMoveForwardStepComplete() override { Note("OnMoveForwardStepComplete"); }
    void OnMoveBackwardStepComplete() override { Note("OnMoveBackwardStepComplete"); }
    void OnGroundHit() override { Note("OnGroundHit"); }

private:
    void Note(const char* hook) {
        if (journal) {
            journal->push_back(hook);
        }
    }
};

struct StepShape {
    std::vector<engine::Vector2> points;
    engine::Vector2 target;
};

struct LevelShape {
    engine::Vector2 start;
    std::vector<StepShape> steps;
};

// The engine layer the test character's collider lies on.
inline constexpr int kSnakeLayer = 8;

// Zone widths of the test target, left to right: good, great, perfect, great, good.
inline constexpr float kZoneWidths[5] = {0.6f, 0.4f, 0.3f, 0.4f, 0.6f};

// A scene with the global components, a code-built character and a code-built level. The body
// is thin enough that the level set-up lifts nothing, so the authored corners are where the
// body lies.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    ~GameFixture() override;

    // Registers the level as the template to build and builds it with the character on it.
    void StartLevel(const LevelShape& level, int levelIndex = 1);
    // As StartLevel, for a level file; the error says why the file did not load.
    engine::SettingsResult StartLevelFile(const std::string& path, int levelIndex = 1);

    void Hold() { engine.input().QueueKey(engine::Key::UpArrow, true); }
    void Release() { engine.input().QueueKey(engine::Key::UpArrow, false); }
    void Run(int frames);
    // Runs frames until `done` holds; false if it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200);
    // Holds for `frames` frames, then releases and runs until the head has come to rest.
    void Throw(int frames);
    bool Journaled(const std::string& hook) const;

    engine::Vector3 HeadPosition() const;

    // The records outlive the engine, whose teardown may still reach them.
    std::vector<std::string> journal;
    Settings::SnakeSettings snakeSettings;
    Settings::LevelSettings levelSettings;
    Settings::ScoringSettings scoringSettings;
    engine::Engine engine;
    GameStateManager* state = nullptr;
    LevelManager* levels = nullptr;
    SnakeManager* snakes = nullptr;
    UI::ScoreManager* score = nullptr;
    RecordingSnake* snake = nullptr;
    LevelShape levelShape;

    // Builds the registered level template with whichever character the snake manager makes;
    // `snake` is null unless that is a RecordingSnake.
    void BuildLevel(const std::string& templateName, int levelIndex);
};

// Builds a target with five zones centred on its origin, as the game's target template does.
engine::GameObject& BuildTestTarget(engine::Engine& engine, engine::Transform* parent);

}  // namespace Reachling::testing
