/*
 * Follows one wave frame by frame through its delay and its repeats, then destroys its level and
 * checks that no tween stays active. The furthest position and the highest alpha are gathered over
 * the run, because a single frame would rarely fall on a peak.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/WaterWave.h"

namespace Reachling {
namespace {

// A wave drifts right and fades in, fades out and starts over; once its level is gone nothing
// of it is left scheduled.
TEST(WaterWaveTest, WavesRepeatAndTheirCallsEndWithTheirLevel) {
    engine::Engine engine;
    engine::GameObject& level = engine.CreateObject("Level");
    engine::GameObject& wave = engine.CreateObject("Wave", &level.transform());
    wave.transform().SetLocalPosition({2, 0, 0});
    auto& sprite = wave.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Sprite::Solid({1, 0.1f});
    WaterWave& motion = wave.AddComponent<WaterWave>();
    motion.startingDelay = 0.5f;
    motion.waveSpeed = 1;
    motion.moveDistance = 0.5f;
    engine.Tick();
    EXPECT_FLOAT_EQ(sprite.alpha(), 0) << "a delayed wave starts unseen";
    float furthest = 0;
    float brightest = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        engine.Tick();
        furthest = std::max(furthest, wave.transform().position().x);
        brightest = std::max(brightest, sprite.alpha());
    }
    // The wave starts at x = 2 and moves 0.5. If a repeat began where the last one ended, the
    // furthest point would come to 3.
    EXPECT_NEAR(furthest, 2.5f, 0.02f);
    EXPECT_NEAR(brightest, 0.7f, 0.02f);
    EXPECT_LE(wave.transform().position().x, 2.5f + 1e-4f) << "each wave starts from its place";

    size_t others = engine::Tweens().activeCount();
    // Something has to be running before the level goes, or the zero at the end would mean
    // nothing.
    EXPECT_GT(others, 0u);
    engine.Destroy(&level);
    // Ticks on after the destruction, so that a call still waiting has time to come due and start
    // a new tween.
    for (int i = 0; i < 60 * 3; ++i) {
        engine.Tick();
    }
    EXPECT_EQ(engine::Tweens().activeCount(), 0u) << "the wave kept rescheduling itself";
}

}  // namespace
}  // namespace Reachling
