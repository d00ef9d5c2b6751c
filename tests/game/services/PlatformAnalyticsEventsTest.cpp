/*
 * Checks the platform events by what ends up waiting in the channel's outbox and by the log line
 * written beside each. The fixture points the channel at a temporary directory and parses pending
 * entries back into JSON for comparison. Failure counting rests on a static counter shared by the
 * calls, so the fixture resets it around every test. The last test makes the outbox impossible to
 * write and expects the events to be dropped with a single error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/services/PlatformAnalytics.h"
#include "game/services/PlatformAnalyticsEvents.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

namespace Reachling::Analytics {
namespace {

class PlatformAnalyticsEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so a count left by an earlier test would otherwise show up in this one's
        // FailCount values.
        PlatformAnalyticsEvents::failCount = 0;
        directory_ =
            TempPath("reachling-platform-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(directory_);
        Configure(directory_);
    }
    void TearDown() override {
        PlatformAnalyticsEvents::failCount = 0;
        std::filesystem::remove_all(directory_);
    }
    // Also called from inside a test to move the already configured channel to another location.
    void Configure(const std::filesystem::path& directory) {
        engine::AnalyticsChannelConfig config;
        config.directory = directory;
        engine_.Module<engine::PlatformAnalytics>().Configure(config);
    }
    // Reads the pending entries without removing them, so a later call returns the earlier events
    // again, followed by the new ones. The limit of 100 is far above the seven events that the
    // longest test sends. Only the "event" part of an entry is compared; whatever else the line
    // holds is ignored.
    std::vector<nlohmann::json> Sent() {
        std::vector<nlohmann::json> events;
        auto& channel = engine_.Module<engine::PlatformAnalytics>().channel();
        for (const auto& entry : channel.outbox().Pending(100)) {
            events.push_back(nlohmann::json::parse(entry.line)["event"]);
        }
        return events;
    }
    // Reduces the captured lines to their text, so that one vector comparison checks content,
    // number and order together.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log_.lines()) {
            lines.push_back(line.message);
        }
        return lines;
    }

    LogCapture log_;
    engine::Engine engine_;
    std::filesystem::path directory_;
};

TEST_F(PlatformAnalyticsEventsTest, FailuresAreCountedUntilTheLevelIsCompleted) {
    PlatformAnalyticsEvents::LevelFailed("level_2");  // left over from before the start
    // Starting a level clears the counter: the failure of level_2 had raised it to 1, yet the
    // first failure of level_3 reports 1 again, not 2.
    PlatformAnalyticsEvents::LevelStarted("level_3");
    PlatformAnalyticsEvents::LevelFailed("level_3");
    PlatformAnalyticsEvents::LevelFailed("level_3");
    PlatformAnalyticsEvents::LevelCompleted("level_3");
    PlatformAnalyticsEvents::LevelStarted("level_4");
    // No failure happened in level_4, so its completion must report 0 and not the 2 of the level
    // before.
    PlatformAnalyticsEvents::LevelCompleted("level_4");

    using nlohmann::json;
    // A braced list of pairs that each begin with a string becomes a JSON object, and objects
    // compare equal whatever the order of their keys.
    EXPECT_EQ(
        Sent(),
        (std::vector<json>{
            {{"kind", "levelFail"}, {"level", "level_2"}, {"parameters", {{"FailCount", 1}}}},
            {{"kind", "levelStart"}, {"level", "level_3"}},
            {{"kind", "levelFail"}, {"level", "level_3"}, {"parameters", {{"FailCount", 1}}}},
            {{"kind", "levelFail"}, {"level", "level_3"}, {"parameters", {{"FailCount", 2}}}},
            {{"kind", "levelComplete"}, {"level", "level_3"}, {"parameters", {{"FailCount", 2}}}},
            {{"kind", "levelStart"}, {"level", "level_4"}},
            {{"kind", "levelComplete"}, {"level", "level_4"}, {"parameters", {{"FailCount", 0}}}},
        }));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "Platform Event: level fail level_2, FailCount 1",
                              "Platform Event: level start level_3",
                              "Platform Event: level fail level_3, FailCount 1",
                              "Platform Event: level fail level_3, FailCount 2",
                              "Platform Event: level complete level_3, FailCount 2",
                              "Platform Event: level start level_4",
                              "Platform Event: level complete level_4, FailCount 0",
                          }));
    EXPECT_EQ(PlatformAnalyticsEvents::failCount, 0);
}

struct CustomEventCase {
    const char* what;
    // Stored as a function so the event is sent inside the loop, after the log has been cleared,
    // and not while the table is being built.
    std::function<void()> send;
    nlohmann::json event;
    const char* logLine;
};

TEST_F(PlatformAnalyticsEventsTest, EachCustomEventHasItsNameAndLogLine) {
    const std::vector<CustomEventCase> cases = {
        {"cold start",
         [] { PlatformAnalyticsEvents::ColdStartEvent(); },
         {{"kind", "custom"}, {"name", "ColdStart"}},
         "Platform Event: ColdStart"},
        {"game loaded",
         [] { PlatformAnalyticsEvents::GameLoadedEvent(); },
         {{"kind", "custom"}, {"name", "GameLoaded"}},
         "Platform Event: GameLoaded"},
        {"ad event",
         [] { PlatformAnalyticsEvents::AdEvent("Ads_RV_Continue"); },
         {{"kind", "custom"}, {"name", "Ads_RV_Continue"}},
         "Platform Event: Ads_RV_Continue"},
        {"rewarded view",
         [] { PlatformAnalyticsEvents::RewardedAdViewEvent(3); },
         {{"kind", "custom"}, {"name", "RewardedVideoWatched"}, {"parameters", {{"Count", 3}}}},
         "Platform Event: RewardedVideoWatched, Count 3"},
        {"ad request",
         [] { PlatformAnalyticsEvents::AdRequestEvent(); },
         {{"kind", "custom"}, {"name", "AdRequested"}},
         "Platform Event: AdRequested"},
        {"ad success",
         [] { PlatformAnalyticsEvents::AdSucceededEvent(); },
         {{"kind", "custom"}, {"name", "AdSucceeded"}},
         "Platform Event: AdSucceeded"},
        {"ad failure",
         [] { PlatformAnalyticsEvents::AdFailedEvent(); },
         {{"kind", "custom"}, {"name", "AdFailed"}},
         "Platform Event: AdFailed"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Adds the case's label to any failure reported in this pass of the loop.
        SCOPED_TRACE(cases[i].what);
        log_.Clear();
        cases[i].send();
        std::vector<nlohmann::json> sent = Sent();
        // The log is cleared for each case but the outbox keeps growing, so the fourth case must
        // find four events. This catches a call that sends nothing or sends twice, and makes sure
        // that back() has an element to return.
        ASSERT_EQ(sent.size(), i + 1);
        EXPECT_EQ(sent.back(), cases[i].event);
        EXPECT_EQ(LogLines(), (std::vector<std::string>{cases[i].logLine}));
    }
}

TEST_F(PlatformAnalyticsEventsTest, AnOutboxThatCannotBeWrittenDropsEventsWithOneError) {
    std::filesystem::create_directories(directory_);
    // Puts an ordinary file where the channel expects a directory, so nothing can be created
    // beneath it. The temporary stream closes at the end of this statement, which has the "x" on
    // disk before the channel is configured.
    std::ofstream(directory_ / "file") << "x";
    Configure(directory_ / "file");
    PlatformAnalyticsEvents::ColdStartEvent();
    PlatformAnalyticsEvents::LevelStarted("level_1");
    // Two events are sent but one error is expected: the second is dropped without repeating the
    // report.
    EXPECT_EQ(log_.errors().size(), 1u);
    EXPECT_FALSE(engine_.Module<engine::PlatformAnalytics>().channel().isOpen());
    // Still the single byte written above, so the channel has not written into the file that stood
    // in its way.
    EXPECT_EQ(std::filesystem::file_size(directory_ / "file"), 1u);
}

}  // namespace
}  // namespace Reachling::Analytics
