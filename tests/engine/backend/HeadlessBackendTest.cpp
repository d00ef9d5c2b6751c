/*
 * Runs the engine on the windowless backend and checks how a run ends and how time advances. Run
 * calls the frame function with a step, the function ticks the engine, and the run goes on until
 * the function returns false or the game quits. The engine is configured with the backend's own
 * fixed step, so both agree on the length of a frame.
 */
#include "engine/backend/HeadlessBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::HeadlessBackend;

class QuitOnFrame : public engine::Component {
public:
    explicit QuitOnFrame(int64_t frame) : frame_(frame) {}
    void Update() override {
        // Update sees the number of the frame in progress, so the quit falls within that frame's
        // tick.
        if (engine().time().frameCount == frame_) {
            engine().Quit();
        }
    }

private:
    int64_t frame_;
};

engine::EngineConfig ConfigFor(const HeadlessBackend& backend) {
    engine::EngineConfig config;
    config.fixedStep = backend.fixedStep();
    return config;
}

TEST(HeadlessBackend, RunsFixedStepsUntilTheFrameFunctionStops) {
    HeadlessBackend backend;
    std::string error;
    ASSERT_TRUE(backend.Open(error));
    engine::Engine engine(ConfigFor(backend));
    std::vector<double> deltas;
    auto end = backend.Run(engine, [&](double delta) {
        deltas.push_back(delta);
        engine.Tick(delta);
        // False after the third tick ends the run as Finished, with three steps handed out.
        return engine.time().frameCount < 3;
    });
    EXPECT_EQ(end, engine::RunEnd::Finished);
    EXPECT_EQ(deltas, std::vector<double>(3, HeadlessBackend::kStep));
    EXPECT_EQ(engine.time().frameCount, 3);
    EXPECT_NEAR(engine.time().unscaledTime, 3.0 / 60.0, 1e-6);
}

TEST(HeadlessBackend, StopsAfterTheFrameInWhichTheGameQuits) {
    HeadlessBackend backend;
    engine::Engine engine(ConfigFor(backend));
    engine.CreateObject("Quitter").AddComponent<QuitOnFrame>(4);
    auto end = backend.Run(engine, [&](double delta) {
        engine.Tick(delta);
        // The frame function never asks to stop, so the component's Quit is what ends the run.
        return true;
    });
    EXPECT_EQ(end, engine::RunEnd::QuitRequested);
    EXPECT_EQ(engine.time().frameCount, 4);
}

TEST(HeadlessBackend, NeverStartsSdl) {
    HeadlessBackend backend;
    std::string error;
    ASSERT_TRUE(backend.Open(error));
    engine::Engine engine(ConfigFor(backend));
    backend.Run(engine, [&](double delta) {
        engine.Tick(delta);
        return engine.time().frameCount < 2;
    });
    // SDL keeps this mask for the whole process, so it also shows any subsystem that an earlier
    // test in the same process left running.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

}  // namespace
