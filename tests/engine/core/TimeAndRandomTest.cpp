/*
 * Checks the engine's clock with fixed and with real steps, the seeded random generator, and the
 * screen size and quit request.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

TEST(TimeTest, FixedStepScaledAndUnscaled) {
    Engine engine;
    engine.Tick(5.0);  // real time is ignored with a fixed step
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 1.0f / 60.0f);
    engine.SetTimeScale(0.5f);
    engine.Tick();
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.0f / 60.0f);
    EXPECT_NEAR(engine.time().unscaledTime, 2.0 / 60.0, 1e-6);
    // The first tick adds 1/60 and the second, at half scale, 0.5/60, which makes 1.5/60; unscaled
    // time counts both in full.
    EXPECT_NEAR(engine.time().time, 1.5 / 60.0, 1e-6);
    EXPECT_EQ(engine.time().frameCount, 2);
}

TEST(TimeTest, RealTimeIsClamped) {
    // A fixed step of 0 makes the clock use the time passed to Tick. The cap turns 2.0 into 0.1
    // and lets 0.02 through unchanged.
    Engine engine(EngineConfig{.fixedStep = 0, .maxDeltaTime = 0.1f});
    engine.Tick(2.0);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.1f);
    engine.Tick(0.02);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.02f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Different seeds may agree on a single draw by chance, so one difference in 20 draws is
        // enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegerRangeExcludesEndFloatRangeIncludesBoth) {
    Random r(7);
    std::set<int> seen;
    // With 2000 draws it is practically certain that 3, 4 and 5 all turn up, so the set compared
    // below shows that no value of the range is left out.
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        seen.insert(v);
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its start";
}

TEST(ScreenTest, ConfiguredSizeFrameRateAndQuit) {
    Engine engine(EngineConfig{.screen = {.width = 1536, .height = 2048}});
    EXPECT_EQ(engine.screen().width, 1536);
    engine.screen().targetFrameRate = 60;
    EXPECT_FALSE(engine.quitRequested());
    engine.Quit();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
