/*
 * Exercises a bounded event log, kept as one JSON object per line, through opening, appending,
 * reading back, acknowledging and reopening, and then two SDK modules that write their events to
 * such a log. The fixture gives a test its own directory and captures log output, and its helpers
 * let a test compare what the outbox reports with what is really in the file. The SDK tests
 * configure a module before starting it, since the directory has to be known by then, and read the
 * result from the channel's outbox. The last test checks connection status reports and needs no
 * outbox.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/AnalyticsOutbox.h"
#include "engine/services/FacebookSdk.h"
#include "engine/services/GameAnalyticsSdk.h"
#include "engine/services/ReachabilityVerifier.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

namespace engine {
namespace {

class OutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so two tests of this fixture do not share a
        // directory even when run side by side.
        directory_ =
            TempPath("reachling-outbox-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a killed run may have left, and does not create the directory again. Open
        // therefore has to create it, and a test that puts its own file there first calls
        // create_directories.
        std::filesystem::remove_all(directory_);
        path_ = directory_ / "outbox.jsonl";
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // Opens the file anew on every call, so it sees only what the outbox has handed to the file
    // system. A file that does not exist gives no lines, and a last line without a newline still
    // counts as one.
    std::vector<std::string> FileLines() const {
        std::vector<std::string> lines;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    static std::vector<int> Numbers(const std::vector<AnalyticsOutbox::Entry>& entries) {
        std::vector<int> numbers;
        for (const auto& entry : entries) {
            // Entries hold their line as text, so the number is read back through the same JSON
            // that is in the file.
            numbers.push_back(nlohmann::json::parse(entry.line)["event"]["n"].get<int>());
        }
        return numbers;
    }

    std::filesystem::path directory_;
    std::filesystem::path path_;
    LogCapture log_;
};

TEST_F(OutboxTest, EventsAreLinesOfTheFileAtOnceAndSurviveAReopen) {
    {
        AnalyticsOutbox outbox;
        ASSERT_TRUE(outbox.Open(path_, 1 << 20));
        EXPECT_EQ(outbox.Append({{"n", 1}}), 1u);
        EXPECT_EQ(outbox.Append({{"n", 2}}), 2u);
        // Written before any close: a killed program keeps them.
        ASSERT_EQ(FileLines().size(), 2u);
        EXPECT_EQ(nlohmann::json::parse(FileLines()[1])["event"]["n"], 2);
    }
    AnalyticsOutbox reopened;
    ASSERT_TRUE(reopened.Open(path_, 1 << 20));
    EXPECT_EQ(Numbers(reopened.Pending(10)), (std::vector<int>{1, 2}));
    EXPECT_EQ(reopened.Append({{"n", 3}}), 3u) << "numbers go on from the last run";
}

TEST_F(OutboxTest, ATornLastLineIsDroppedAndTheRestKept) {
    std::filesystem::create_directories(directory_);
    {
        // The third record stops in the middle of a key and has no newline, as after a write that
        // was cut off.
        std::ofstream out(path_);
        out << R"({"seq":1,"time":0,"event":{"n":1}})" << '\n'
            << R"({"seq":2,"time":0,"event":{"n":2}})" << '\n'
            << R"({"seq":3,"time":0,"ev)";
    }
    AnalyticsOutbox outbox;
    ASSERT_TRUE(outbox.Open(path_, 1 << 20));
    EXPECT_EQ(Numbers(outbox.Pending(10)), (std::vector<int>{1, 2}));
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].message.find("1 unreadable"), std::string::npos);
    outbox.Append({{"n", 4}});
    EXPECT_EQ(FileLines().size(), 3u) << "the next event starts on a line of its own";
}

TEST_F(OutboxTest, AcknowledgedEventsAreGoneFromTheNextRun) {
    {
        AnalyticsOutbox outbox;
        ASSERT_TRUE(outbox.Open(path_, 1 << 20));
        for (int n = 1; n <= 5; ++n) {
            outbox.Append({{"n", n}});
        }
        EXPECT_TRUE(outbox.Acknowledge(3));
        EXPECT_EQ(Numbers(outbox.Pending(10)), (std::vector<int>{4, 5}));
        // The mark stops at 5, the last number given out. Were 99 stored, the events appended
        // next, from 6 on, would already count as acknowledged.
        EXPECT_TRUE(outbox.Acknowledge(99)) << "never past what was appended";
        EXPECT_EQ(outbox.acknowledged(), 5u);
    }
    AnalyticsOutbox reopened;
    ASSERT_TRUE(reopened.Open(path_, 1 << 20));
    EXPECT_EQ(reopened.pendingCount(), 0u);
    EXPECT_TRUE(FileLines().empty()) << "acknowledged lines are compacted away";
    EXPECT_EQ(reopened.Append({{"n", 6}}), 6u);
}

TEST_F(OutboxTest, AFullOutboxDropsItsOldestEventsAndStaysBounded) {
    AnalyticsOutbox outbox;
    const size_t bound = 4096;
    ASSERT_TRUE(outbox.Open(path_, bound));
    // The padding alone comes to 500 * 20 = 10000 bytes, well over the bound of 4096, so events
    // have to be dropped on the way. The size is checked after every append, not just at the end.
    for (int n = 1; n <= 500; ++n) {
        outbox.Append({{"n", n}, {"padding", "xxxxxxxxxxxxxxxxxxxx"}});
        ASSERT_LE(outbox.fileBytes(), bound);
        ASSERT_LE(std::filesystem::file_size(path_), bound);
    }
    std::vector<int> kept = Numbers(outbox.Pending(1000));
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), 500) << "the newest are kept";
    EXPECT_EQ(kept.size(), FileLines().size());
    EXPECT_FALSE(log_.lines().empty());
}

TEST_F(OutboxTest, AnUnwritableDirectoryFailsToOpen) {
    std::filesystem::create_directories(directory_);
    // A regular file stands where a directory is needed, so the open fails for any user, even one
    // whom permission bits would not stop.
    std::ofstream(directory_ / "file") << "x";
    AnalyticsOutbox outbox;
    EXPECT_FALSE(outbox.Open(directory_ / "file" / "outbox.jsonl", 1 << 20));
    // Numbers start at 1, which leaves 0 free to mean that nothing was stored.
    EXPECT_EQ(outbox.Append({{"n", 1}}), 0u);
    EXPECT_FALSE(log_.errors().empty());
}

TEST_F(OutboxTest, FacebookSdkStartsOnceAndCompletesInTheNextFrame) {
    Engine engine;
    auto& sdk = engine.Module<FacebookSdk>();
    AnalyticsChannelConfig config;
    config.directory = directory_;
    sdk.Configure(config);
    int completions = 0;
    EXPECT_TRUE(sdk.Init([&] { ++completions; }, nullptr));
    EXPECT_EQ(sdk.state(), FacebookSdk::State::Initializing);
    EXPECT_FALSE(sdk.Init([&] { ++completions; }, nullptr)) << "a pending start is not redone";
    EXPECT_EQ(completions, 0);
    engine.Tick();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_FALSE(sdk.Init([&] { ++completions; }, nullptr));
    // Init was called three times, but the two refused calls are not counted.
    EXPECT_EQ(sdk.initCalls(), 1);
    sdk.LogAppEvent("level_1_passed", std::nullopt, {{"Failed Attempts", 2}});
    auto pending = sdk.channel().outbox().Pending(10);
    ASSERT_EQ(pending.size(), 1u);
    auto event = nlohmann::json::parse(pending[0].line)["event"];
    EXPECT_EQ(event["name"], "level_1_passed");
    EXPECT_EQ(event["parameters"]["Failed Attempts"], 2);
}

TEST_F(OutboxTest, FacebookSdkThatCannotWriteItsOutboxFailsToStart) {
    std::filesystem::create_directories(directory_);
    std::ofstream(directory_ / "file") << "x";
    Engine engine;
    auto& sdk = engine.Module<FacebookSdk>();
    AnalyticsChannelConfig config;
    config.directory = directory_ / "file";
    sdk.Configure(config);
    bool called = false;
    sdk.Init([&] { called = true; }, nullptr);
    engine.Tick();
    // The callback runs after a failed start too, so a caller has to look at the state to learn
    // how it went.
    EXPECT_TRUE(called);
    EXPECT_EQ(sdk.state(), FacebookSdk::State::Failed);
    sdk.LogAppEvent("dropped");
    EXPECT_TRUE(sdk.Init(nullptr, nullptr)) << "a failed start may be tried again";
}

TEST_F(OutboxTest, GameAnalyticsRecordsNothingBeforeInitialize) {
    Engine engine;
    auto& sdk = engine.Module<GameAnalyticsSdk>();
    AnalyticsChannelConfig config;
    config.directory = directory_;
    sdk.Configure(config);
    sdk.NewDesignEvent("early");
    ASSERT_TRUE(sdk.Initialize());
    sdk.NewProgressionEvent(ProgressionStatus::Fail, "level_3_failed", 2);
    auto pending = sdk.channel().outbox().Pending(10);
    // One entry, not two: the early event was dropped, not held back until the start.
    ASSERT_EQ(pending.size(), 1u);
    auto event = nlohmann::json::parse(pending[0].line)["event"];
    EXPECT_EQ(event, (nlohmann::json{{"category", "progression"},
                                     {"status", "fail"},
                                     {"progression", "level_3_failed"},
                                     {"score", 2}}));
}

TEST(ReachabilityVerifierTest, WithoutAnAddressTheConnectionIsVerifiedAtOnce) {
    LogCapture log;
    Engine engine;
    auto& verifier = engine.Module<ReachabilityVerifier>();
    std::vector<ReachabilityStatus> reported;
    // Added before Start, because with an empty address the status changes inside that call and a
    // later listener would miss it.
    verifier.statusChanged.Add([&reported](ReachabilityStatus s) { reported.push_back(s); });
    verifier.Start({}, nullptr);
    EXPECT_EQ(verifier.status(), ReachabilityStatus::Verified);
    EXPECT_EQ(reported, std::vector<ReachabilityStatus>{ReachabilityStatus::Verified});
}

}  // namespace
}  // namespace engine
