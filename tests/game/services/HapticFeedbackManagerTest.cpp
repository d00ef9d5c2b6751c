/*
 * Sends the same four haptic triggers through the manager on a device with haptics and on one
 * without, then compares what reached the plugin, the trace file and the log. One helper performs
 * the whole run and returns the three records, so each test only states its expectations.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/services/Haptics.h"
#include "game/services/HapticFeedbackManager.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

namespace Reachling {
namespace {

// Writes into a vector owned by the caller, because the plugin is handed over to the engine and
// dies with it; the vector must outlive the engine.
class CountingHaptics final : public engine::HapticsPlugin {
public:
    CountingHaptics(bool supported, std::vector<engine::HapticKind>& triggered)
        : supported_(supported), triggered_(triggered) {}
    bool IsSupported() override { return supported_; }
    void Trigger(engine::HapticKind kind) override { triggered_.push_back(kind); }

private:
    bool supported_;
    std::vector<engine::HapticKind>& triggered_;
};

struct HapticsRun {
    std::vector<engine::HapticKind> reachedPlugin;
    std::vector<nlohmann::json> traced;
    std::vector<std::string> log;
};

HapticsRun RunRatings(bool supported) {
    HapticsRun run;
    LogCapture log;
    // The flag is part of the name, giving paths ending in 1.jsonl and 0.jsonl, so the two tests
    // never share a trace file.
    const std::string tracePath =
        TempPath("reachling-haptics-" + std::to_string(supported)).string() + ".jsonl";
    EXPECT_TRUE(engine::Trace::Open(tracePath));
    {
        // The inner scope destroys the engine before the trace is closed and read, so nothing can
        // still be writing records.
        engine::Engine engine;
        // Set before the manager is created, since the manager's supported flag has to reflect
        // this plugin after the first tick.
        engine.Module<engine::Haptics>().SetPlugin(
            std::make_unique<CountingHaptics>(supported, run.reachedPlugin));
        auto& manager = engine.CreateObject("Haptics").AddComponent<HapticFeedbackManager>();
        engine.Tick();
        EXPECT_EQ(manager.supported, supported);
        manager.Good();
        manager.Great();
        manager.Perfect();
        manager.Trigger(engine::HapticKind::MediumImpact);
    }
    engine::Trace::Close();
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        auto record = nlohmann::json::parse(line);
        // The trace may hold records of other types; only haptic ones are kept, in file order.
        if (record["type"] == "haptic") {
            run.traced.push_back(record);
        }
    }
    std::remove(tracePath.c_str());
    for (const auto& line : log.lines()) {
        run.log.push_back(line.message);
    }
    return run;
}

TEST(HapticFeedbackManagerTest, RatingsTriggerTheirKindsOnADeviceWithHaptics) {
    HapticsRun run = RunRatings(true);
    // In call order: Good, Great, Perfect, then the direct trigger. Index 2 in the trace is
    // therefore the Perfect rating.
    const std::vector<engine::HapticKind> expected = {
        engine::HapticKind::LightImpact, engine::HapticKind::MediumImpact,
        engine::HapticKind::Success, engine::HapticKind::MediumImpact};
    EXPECT_EQ(run.reachedPlugin, expected);
    ASSERT_EQ(run.traced.size(), 4u);
    EXPECT_EQ(run.traced[2]["kind"], 4);
    EXPECT_EQ(run.traced[2]["name"], "success");
    EXPECT_EQ(run.traced[2]["delivered"], true);
    EXPECT_EQ(run.log, std::vector<std::string>{"iOS Haptic Feedback supported"});
}

TEST(HapticFeedbackManagerTest, WithoutHapticsNothingReachesThePluginButTheTraceSeesEveryTrigger) {
    HapticsRun run = RunRatings(false);
    EXPECT_TRUE(run.reachedPlugin.empty());
    // Same count as with haptics: a trigger is traced even when it is not delivered, and the
    // delivered field tells the two apart.
    ASSERT_EQ(run.traced.size(), 4u);
    for (const auto& record : run.traced) {
        EXPECT_EQ(record["delivered"], false);
    }
    EXPECT_EQ(run.log,
              std::vector<std::string>{"Your device does not support iOS haptic feedback"});
}

}  // namespace
}  // namespace Reachling
