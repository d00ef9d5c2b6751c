/*
 * Checks which events reach the two analytics channels and what is logged on the way, from the
 * shared entry point down to the queued JSON. Analytics has to be initialized before anything is
 * sent, and Facebook also needs its own SDK started, so the tests differ mainly in which of the
 * two they start. Nothing goes over a network here: the tests read the outboxes. Counters and the
 * initialized state are static, which is why every test begins and ends with a reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/save/SaveStore.h"
#include "engine/services/FacebookSdk.h"
#include "engine/services/GameAnalyticsSdk.h"
#include "game/progress/DataManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FacebookAds.h"
#include "game/services/GameAnalyticsEvents.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

namespace Reachling::Analytics {
namespace {

// Gives each test its own engine, a data holder and a folder for outboxes and saves, and reads
// queued events back as JSON. Neither analytics nor the Facebook SDK is started here; a test does
// that itself.
class AnalyticsEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsEvents::Reset();
        directory_ =
            TempPath("reachling-analytics-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Events left in an outbox by an interrupted run would otherwise be counted as sent by
        // this test.
        std::filesystem::remove_all(directory_);
        engine::AnalyticsChannelConfig config;
        config.directory = directory_;
        engine_.Module<engine::GameAnalyticsSdk>().Configure(config);
        engine_.Module<engine::FacebookSdk>().Configure(config);
        // Set before the data holder is created, so that it cannot touch saves outside the test's
        // folder.
        engine_.Module<engine::SaveStore>().SetDirectory(directory_ / "save");
        data_ = &engine_.CreateObject("DataManager").AddComponent<Data::DataManager>();
        // The tests compare the complete log, so lines written during the set-up have to go.
        log_.Clear();
    }
    void TearDown() override {
        AnalyticsEvents::Reset();
        std::filesystem::remove_all(directory_);
    }
    void StartFacebook() {
        // The call only begins the start; it takes a tick before the SDK reports itself
        // initialized.
        engine_.CreateObject("FB").AddComponent<Ads::FacebookAds>().Init();
        engine_.Tick();
        ASSERT_TRUE(engine_.Module<engine::FacebookSdk>().IsInitialized());
    }
    // Takes up to 100 waiting entries in order and keeps only the event inside each, so whatever
    // else the line carries does not disturb exact comparisons.
    std::vector<nlohmann::json> Sent(engine::AnalyticsChannel& channel) {
        std::vector<nlohmann::json> events;
        for (const auto& entry : channel.outbox().Pending(100)) {
            events.push_back(nlohmann::json::parse(entry.line)["event"]);
        }
        return events;
    }
    std::vector<nlohmann::json> GameAnalytics() {
        return Sent(engine_.Module<engine::GameAnalyticsSdk>().channel());
    }
    std::vector<nlohmann::json> Facebook() {
        return Sent(engine_.Module<engine::FacebookSdk>().channel());
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log_.lines()) {
            lines.push_back(line.message);
        }
        return lines;
    }

    LogCapture log_;
    engine::Engine engine_;
    // Belongs to a game object in the engine above and is valid only as long as that object
    // exists.
    Data::DataManager* data_ = nullptr;
    std::filesystem::path directory_;
};

TEST_F(AnalyticsEventsTest, EventsBeforeInitializeAreDroppedWithALogLine) {
    AnalyticsEvents::LogEvent(AnalyticsEvent::LevelStarted, "level_1");
    AnalyticsEvents::LogAdEvent(AdAnalyticsEvent::RewardedContinue);
    AnalyticsEvents::LogEvent(AnalyticsEvent::ColdStart, "");
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "Disabled event logging because analytics failed to initialized.",
                              "Disabled ad event logging because analytics failed to initialized.",
                              "Disabled event logging because analytics failed to initialized."}));
    EXPECT_FALSE(data_->triggeredColdStartEvent) << "the cold start waits for a run with analytics";
    AnalyticsEvents::Initialize();
    // Events dropped earlier are gone for good: initializing does not send them afterwards.
    EXPECT_TRUE(GameAnalytics().empty());
}

TEST_F(AnalyticsEventsTest, FailingLevelThreeTwiceThenCompletingItCountsTheAttempts) {
    AnalyticsEvents::Initialize();
    StartFacebook();
    // Starting analytics and Facebook writes lines of its own, which the exact log comparison
    // below must not see.
    log_.Clear();
    // Each failure reports the attempts so far, here 1 and then 2. The completion reports the same
    // 2, not 3, since the successful attempt is not a failure.
    AnalyticsEvents::LogEvent(AnalyticsEvent::LevelStarted, "level_3");
    AnalyticsEvents::LogEvent(AnalyticsEvent::LevelFailed, "level_3");
    AnalyticsEvents::LogEvent(AnalyticsEvent::LevelFailed, "level_3");
    AnalyticsEvents::LogEvent(AnalyticsEvent::LevelCompleted, "level_3");

    // Builds an expected event and leaves the score out entirely when there is none, because JSON
    // objects are equal only with the same keys. The start event must therefore carry no score,
    // not even 0.
    auto progression = [](const char* status, const char* name, std::optional<int> score) {
        nlohmann::json event = {
            {"category", "progression"}, {"status", status}, {"progression", name}};
        if (score) {
            event["score"] = *score;
        }
        return event;
    };
    EXPECT_EQ(GameAnalytics(),
              (std::vector<nlohmann::json>{progression("start", "level_3_started", std::nullopt),
                                           progression("fail", "level_3_failed", 1),
                                           progression("fail", "level_3_failed", 2),
                                           progression("complete", "level_3_passed", 2)}));
    std::vector<nlohmann::json> facebook = Facebook();
    ASSERT_EQ(facebook.size(), 5u);  // the activation, then the four events
    EXPECT_EQ(facebook[0]["kind"], "activateApp");
    EXPECT_EQ(facebook[1]["name"], "level_3_started");
    EXPECT_EQ(facebook[2]["parameters"]["Failed Attempts"], 1);
    EXPECT_EQ(facebook[3]["parameters"]["Failed Attempts"], 2);
    EXPECT_EQ(facebook[4]["name"], "level_3_passed");
    EXPECT_EQ(facebook[4]["parameters"]["Failed Attempts"], 2);
    // Every event writes three lines in a fixed order: the shared one, then GameAnalytics, then
    // Facebook.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  "Analytics: Level Started Event", "GA Event: level_3_started",
                  "FB Event: Started level_3_started", "Analytics: Level Failed Event",
                  "GA Event:level_3_failed, fail_count_1",
                  "FB Event: Failed(level_3_failed, Failed Attempts: 1)",
                  "Analytics: Level Failed Event", "GA Event:level_3_failed, fail_count_2",
                  "FB Event: Failed(level_3_failed, Failed Attempts: 2)",
                  "Analytics: Level Completed Event", "GA Event: level_3_passed, fail_count_2",
                  "FB Event: Completed(level_3_passed, Failed Attempts: 2)"}));
    // Completing the level clears the counter, so failures of this level are not added to the next
    // one.
    EXPECT_EQ(GameAnalyticsEvents::failedAttempts, 0);
}

TEST_F(AnalyticsEventsTest, TheColdStartIsSentOncePerInstallation) {
    AnalyticsEvents::Initialize();
    AnalyticsEvents::LogEvent(AnalyticsEvent::ColdStart, "");
    // The repeated cold start must leave no event behind, though it comes within the same run.
    AnalyticsEvents::LogEvent(AnalyticsEvent::ColdStart, "");
    AnalyticsEvents::LogEvent(AnalyticsEvent::AppStarted, "");
    EXPECT_TRUE(data_->triggeredColdStartEvent);
    // The flag is saved as well as held in memory, which is what keeps a later run from sending
    // the event again. The default is false, so true can only come from the store.
    EXPECT_TRUE(engine_.Module<engine::SaveStore>().Load("main.txt", "coldStart", false));
    EXPECT_EQ(
        GameAnalytics(),
        (std::vector<nlohmann::json>{
            {{"category", "design"}, {"eventId", "ColdStart"}},
            {{"category", "progression"}, {"status", "start"}, {"progression", "Game Start"}}}));
    EXPECT_TRUE(Facebook().empty()) << "Facebook events wait for its SDK";
}

TEST_F(AnalyticsEventsTest, RewardedAdsAreNamedAndCounted) {
    AnalyticsEvents::Initialize();
    log_.Clear();
    AnalyticsEvents::LogAdEvent(AdAnalyticsEvent::RewardedDoubleUp);
    AnalyticsEvents::LogAdEvent(AdAnalyticsEvent::RewardedStoreItem);
    // A value outside the named advertisements gets no log line, no event and no count, so the
    // total stays at 2.
    AnalyticsEvents::LogAdEvent(static_cast<AdAnalyticsEvent>(9));
    EXPECT_EQ(AnalyticsEvents::rewardedAdCount, 2);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "GA Ad Event: Ads_RV_Double_Up", "GA Rewarded Ad Count Event: 1",
                              "GA Ad Event: Ads_RV_Item", "GA Rewarded Ad Count Event: 2"}));
    std::vector<nlohmann::json> sent = GameAnalytics();
    // Each counted advertisement sends two events, its name and then the running total. Two of
    // them make four, and the last carries the total of 2.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3],
              (nlohmann::json{
                  {"category", "design"}, {"eventId", "Ads_RV_total_count"}, {"value", 2.0}}));
}

TEST_F(AnalyticsEventsTest, FacebookStartsOnceHoweverOftenTheConnectionIsVerified) {
    auto& ads = engine_.CreateObject("FB").AddComponent<Ads::FacebookAds>();
    ads.Init();
    ads.Init();  // a second verified check while the start is pending
    engine_.Tick();
    // The SDK is running by now, so this third call starts nothing and only reports another
    // activation. The second call, made while the start was pending, adds neither a start nor an
    // activation.
    ads.Init();
    auto& sdk = engine_.Module<engine::FacebookSdk>();
    EXPECT_EQ(sdk.initCalls(), 1);
    std::vector<std::string> lines = LogLines();
    // Exactly one line each for the beginning and the end of the start shows that the repeated
    // calls did not run it again.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Initializing Facebook SDK"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Initialized Facebook SDK"), 1);
    std::vector<nlohmann::json> facebook = Facebook();
    ASSERT_EQ(facebook.size(), 2u) << "one activation at the start, one at the later check";
    EXPECT_EQ(facebook[1]["kind"], "activateApp");
}

}  // namespace
}  // namespace Reachling::Analytics
