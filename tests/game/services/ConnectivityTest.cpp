/*
 * Drives the connectivity logic against a probe transport that blocks until the test supplies a
 * page, so the moment of going online is under the test's control. A small holder component owns
 * the online flag, runs the start-up routine and installs the hooks; the tests advance the engine
 * by ticks and read the flag, the log and the services that were started. The verifier probes on
 * its own thread, so a test hands over an answer, waits for the probe and then ticks before
 * looking at the results. The last fixture repeats the start of advertisements with and without
 * the saved-progress holder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/save/SaveStore.h"
#include "engine/services/AdService.h"
#include "engine/services/FacebookSdk.h"
#include "engine/services/GameAnalyticsSdk.h"
#include "engine/services/HouseAdProvider.h"
#include "engine/services/ReachabilityVerifier.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/DataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/DataManagerConnectivity.h"
#include "game/services/FacebookAds.h"
#include "game/services/NoInternetConnectionManager.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

namespace Reachling {
namespace {

// A probe whose answer the test hands over when it chooses.
class HeldTransport final : public engine::HttpTransport {
public:
    // Runs on the verifier's thread and blocks it until an answer exists. One answer serves one
    // request.
    engine::HttpResponse Send(const engine::HttpRequest&) override {
        std::unique_lock lock(mutex_);
        // The predicate covers spurious wake-ups and also an answer given before the request
        // arrived, whose notification nobody was waiting for.
        released_.wait(lock, [this] { return answer_.has_value(); });
        engine::HttpResponse response = *answer_;
        // Emptied so that the next probe waits for a new answer instead of reusing this page.
        answer_.reset();
        return response;
    }
    // Stores the answer under the lock and notifies after releasing it, so the woken thread can
    // take the mutex at once. A second answer given before a request takes the first replaces it.
    void Answer(engine::HttpResponse response) {
        {
            std::lock_guard lock(mutex_);
            answer_ = std::move(response);
        }
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::optional<engine::HttpResponse> answer_;
};

// Builds a successful reply with status 200, so a test varies nothing but the body.
engine::HttpResponse Page(std::string body) {
    engine::HttpResponse response;
    response.outcome = engine::HttpResponse::Outcome::Answered;
    response.status = 200;
    response.body = std::move(body);
    return response;
}

// Holds the flag and the connectivity part the way the saved-progress holder does.
class ConnectionHolder : public engine::Component {
public:
    // The connectivity part is handed this member and changes it; the tests read it as the verdict
    // on the connection.
    bool internetConnection = false;
    DataManagerConnectivity connectivity{*this, internetConnection};

    void Awake() override { StartRoutine(connectivity.InitializeInternetConnectionChecker()); }
    void Start() override { connectivity.InstallHooks(); }
    // The verifier's event belongs to the engine and outlives this component, so the handlers must
    // be taken off before the holder goes.
    void OnDestroy() override { connectivity.RemoveHooks(); }
    void OnApplicationFocus(bool hasFocus) override {
        if (hasFocus) {
            connectivity.CheckInternetConnection();
        }
    }
};

class ConnectivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The analytics state is static and would carry over from an earlier test in the same
        // process, so it is reset both here and in TearDown.
        Analytics::AnalyticsEvents::Reset();
        // A parameterised test's name holds a slash.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // For example, a name ending in "/GameScene" ends in "-GameScene" here; left alone, the
        // slash would be read as a directory separator.
        std::replace(name.begin(), name.end(), '/', '-');
        directory_ = TempPath("reachling-connectivity-" + name);
        // Clears what an interrupted earlier run may have left, since the tests count pending
        // events in an outbox.
        std::filesystem::remove_all(directory_);
        engine::AnalyticsChannelConfig config;
        config.directory = directory_;
        engine_.Module<engine::GameAnalyticsSdk>().Configure(config);
        engine_.Module<engine::FacebookSdk>().Configure(config);
    }
    void TearDown() override {
        // Frees a probe still waiting for its answer, so the verifier's thread can stop.
        transport_->Answer({});
        Analytics::AnalyticsEvents::Reset();
        std::filesystem::remove_all(directory_);
    }
    engine::ReachabilityVerifier& verifier() {
        return engine_.Module<engine::ReachabilityVerifier>();
    }
    // Call this before handing over a page that a test waits for: it gives the verifier the held
    // transport and the token that the pages are checked against.
    void StartProbing() {
        verifier().Start({"http://probe.test/", "reachling-online", 3, 10, 120}, transport_);
    }
    // Stands in for the advertisement start with a counter, so the tests see how often it is
    // requested without an ad service being involved.
    ConnectionHolder& MakeHolder() {
        auto& holder = engine_.CreateObject("DataManager").AddComponent<ConnectionHolder>();
        holder.connectivity.fbAds = &engine_.CreateObject("FB").AddComponent<Ads::FacebookAds>();
        holder.connectivity.initAds = [this] { ++adsStarts_; };
        return holder;
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.Tick();
        }
    }
    // Counts exact matches of the whole message; a line that merely contains the text is not
    // counted.
    int Count(const std::string& message) const {
        return int(std::count_if(log_.lines().begin(), log_.lines().end(),
                                 [&](const auto& line) { return line.message == message; }));
    }

    LogCapture log_;
    std::shared_ptr<HeldTransport> transport_ = std::make_shared<HeldTransport>();
    // Declared after the log capture and the transport, so it is destroyed before them, while both
    // still exist for the verifier's thread to use.
    engine::Engine engine_;
    std::filesystem::path directory_;
    int adsStarts_ = 0;
};

TEST_F(ConnectivityTest, VerifiedAfterHalfASecondStartsTheOnlineServicesOnce) {
    StartProbing();
    ConnectionHolder& holder = MakeHolder();
    // Thirty ticks make 0.5 s, so one tick is 1/60 s.
    Ticks(30);  // 0.5 s: checks at 0, 0.2 and 0.4 s found the probe pending
    EXPECT_EQ(holder.connectivity.checks(), 3);
    EXPECT_FALSE(holder.internetConnection);
    transport_->Answer(Page("ok reachling-online"));
    ASSERT_TRUE(verifier().WaitForProbe(5));
    // Twenty more ticks reach about 0.83 s, past the 0.6 s mark where a fourth check would fall if
    // the routine were still running.
    Ticks(20);
    EXPECT_TRUE(holder.internetConnection);
    EXPECT_EQ(holder.connectivity.checks(), 3) << "the routine ended at its next step";
    EXPECT_TRUE(Analytics::AnalyticsEvents::initialized);
    EXPECT_TRUE(engine_.Module<engine::FacebookSdk>().IsInitialized());
    EXPECT_EQ(adsStarts_, 1);
    EXPECT_EQ(Count("Internet Connection: TRUE Verified"), 1);

    // Coming back to the game: checked again, analytics not started twice, a new activation.
    engine_.SetApplicationFocus(false);
    engine_.SetApplicationFocus(true);
    Ticks(1);
    EXPECT_EQ(Count("Initialized Analytics"), 1);
    EXPECT_EQ(engine_.Module<engine::FacebookSdk>().initCalls(), 1);
    // One activation comes from the first start and one from the return to the game, while the SDK
    // itself was initialised once.
    EXPECT_EQ(engine_.Module<engine::FacebookSdk>().channel().outbox().pendingCount(), 2u);
    // The start callback runs again on the verified return; keeping the service from starting
    // twice is left to whoever receives the call, as the advertisement test further down checks.
    EXPECT_EQ(adsStarts_, 2);
}

TEST_F(ConnectivityTest, OfflineAtStartMakesFiveQuickChecksThenGoesOnOffline) {
    StartProbing();
    ConnectionHolder& holder = MakeHolder();
    // Two seconds would hold ten checks at 0.2 s apart, so finding five shows a limit on the
    // checks and not a lack of time.
    Ticks(120);
    EXPECT_EQ(holder.connectivity.checks(), 5);
    EXPECT_FALSE(holder.internetConnection);
    EXPECT_FALSE(Analytics::AnalyticsEvents::initialized);
    transport_->Answer(Page("reachling-online"));
    ASSERT_TRUE(verifier().WaitForProbe(5));
    // The quick checks are already spent here, so the flag can turn only through the verifier's
    // status event.
    Ticks(1);
    EXPECT_TRUE(holder.internetConnection) << "the status event brings it online later";
    EXPECT_TRUE(Analytics::AnalyticsEvents::initialized);
}

TEST_F(ConnectivityTest, LosingTheConnectionSwitchesTheInterfaceToItsOfflineLook) {
    auto& ui = engine_.CreateObject("UI").AddComponent<NoInternetConnectionManager>();
    auto& button = engine_.CreateObject("Ad").AddComponent<engine::Button>();
    auto& online = engine_.CreateObject("Online");
    auto& offlineText = engine_.CreateObject("Offline").AddComponent<engine::Text>();
    ui.buttons = {&button};
    ui.withInternetElements = {&online};
    ui.noInternetTexts = {&offlineText};
    StartProbing();
    ConnectionHolder& holder = MakeHolder();
    // Given before the first tick. The transport keeps the page until a request takes it, so it
    // does not matter whether the probe thread is already waiting.
    transport_->Answer(Page("reachling-online"));
    ASSERT_TRUE(verifier().WaitForProbe(5));
    Ticks(1);
    EXPECT_TRUE(holder.internetConnection);
    EXPECT_TRUE(button.interactable());
    EXPECT_TRUE(online.activeSelf());
    EXPECT_FALSE(offlineText.enabled());

    // Calls the handler directly with a failed status, so the interface must change within the
    // call, with no probe or tick in between.
    holder.connectivity.OnNetStatusChanged(engine::ReachabilityStatus::Mismatch);
    EXPECT_FALSE(holder.internetConnection);
    EXPECT_FALSE(button.interactable());
    EXPECT_FALSE(online.activeSelf());
    EXPECT_TRUE(offlineText.enabled());
    EXPECT_TRUE(Analytics::AnalyticsEvents::initialized) << "started services stay started";
}

TEST_F(ConnectivityTest, VerificationLogsAShortCleanExcerptNeverTheWholePage) {
    // A page that would spoil a log: a line break, a terminal escape sequence and 5000 filler
    // characters, 5036 characters in total.
    std::string portal = "<html>\n<script>\x1b[31m" + std::string(5000, 'A') + "</script></html>";
    struct Case {
        std::string page;
        std::string expected;
        bool verified;
        std::string logged;
    };
    // The token may stand anywhere in the page but must match in case, so "Reachling-Online"
    // fails. An empty expected token is refused outright, because an empty string would be found
    // in every page.
    const Case cases[] = {
        {"hello reachling-online", "reachling-online", true,
         "Custom verifyNetCheckData - result:True, customMethodExpectedData:reachling-online, "
         "length:22, text:\"hello reachling-online\""},
        {"Reachling-Online", "reachling-online", false,
         "Custom verifyNetCheckData - result:False, customMethodExpectedData:reachling-online, "
         "length:16, text:\"Reachling-Online\""},
        {"reachling-online", "", false,
         "Custom verifyNetCheckData - Null or empty customMethodExpectedData!"},
    };
    for (const Case& c : cases) {
        log_.Clear();
        EXPECT_EQ(DataManagerConnectivity::VerifyNetCheckData(Page(c.page), c.expected),
                  c.verified);
        // Checks for one line before indexing the log, so a missing line ends the test instead of
        // reading past the end.
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_EQ(log_.lines()[0].message, c.logged);
    }
    log_.Clear();
    EXPECT_FALSE(DataManagerConnectivity::VerifyNetCheckData(Page(portal), "reachling-online"));
    const std::string& line = log_.lines().at(0).message;
    EXPECT_LT(line.size(), 200u);
    // The logged length is that of the whole page, 5036, even though the text beside it is cut
    // short.
    EXPECT_NE(line.find("length:" + std::to_string(portal.size()) + ","), std::string::npos)
        << line;
    // In the excerpt the line break has become a space and the escape character a question mark.
    EXPECT_NE(line.find("text:\"<html> <script>?[31mAAAA"), std::string::npos) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(ConnectivityTest, TheHooksJudgeProbesAndLeaveWithTheHolder) {
    StartProbing();
    ConnectionHolder& holder = MakeHolder();
    // Ticks before the page is handed over, so that the holder's Start can install its hooks
    // before the probe is judged.
    Ticks(1);
    transport_->Answer(Page("no token here"));
    ASSERT_TRUE(verifier().WaitForProbe(5));
    Ticks(1);
    EXPECT_EQ(verifier().status(), engine::ReachabilityStatus::Mismatch);
    // This line is written by the holder's own check, so finding it once shows that the verifier
    // asked the hook to judge the page.
    EXPECT_EQ(Count("Custom verifyNetCheckData - result:False, customMethodExpectedData:"
                    "reachling-online, length:13, text:\"no token here\""),
              1);
    // Destroying the holder runs its OnDestroy, which removes the hooks; the status is then raised
    // by hand, and a handler left behind would start analytics.
    engine_.DestroyImmediate(&holder.gameObject());
    verifier().statusChanged.Invoke(engine::ReachabilityStatus::Verified);
    EXPECT_FALSE(Analytics::AnalyticsEvents::initialized) << "no handler is left behind";
}

}  // namespace
}  // namespace Reachling

namespace Reachling {
namespace {

// Advertisements start only once the connection is verified, and once: through the
// saved-progress holder's check in the game, through the verifier itself in a scene without
// the holder.
class AdvertisementStartTest : public ConnectivityTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(AdvertisementStartTest, AdvertisementsStartOnceTheConnectionIsVerifiedAndOnlyOnce) {
    // Keeps saved progress inside the test's temporary directory, so existing saves neither
    // influence the result nor get overwritten.
    engine_.Module<engine::SaveStore>().SetDirectory(directory_ / "save");
    StartProbing();
    // The ads manager is given a pointer to this local, so it has to live through the ticks below.
    AdSettings settings;
    engine_.Module<engine::AdService>().SetProvider(
        std::make_unique<engine::HouseAdProvider>(settings.houseAd));
    if (GetParam()) {
        engine_.CreateObject("DataManager").AddComponent<Data::DataManager>();
    }
    Ads::AdsManager* ads = Ads::AdsManager::Instance();
    ads->settings = &settings;
    // Drops the set-up messages, so the final count covers only what the ticks produce.
    log_.Clear();
    Ticks(120);
    EXPECT_FALSE(ads->IsInitialized()) << "offline: no advertisement service yet";
    EXPECT_FALSE(ads->ShowRewarded(Ads::AdsManager::AdReward::Crystal));

    transport_->Answer(Page("reachling-online"));
    ASSERT_TRUE(verifier().WaitForProbe(5));
    Ticks(1);
    EXPECT_TRUE(ads->IsInitialized());
    // Leaving and returning gives the start a second chance to happen; the log must still show it
    // once.
    engine_.SetApplicationFocus(false);
    engine_.SetApplicationFocus(true);
    Ticks(1);
    EXPECT_EQ(Count("Initialized Ads"), 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheHolder, AdvertisementStartTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // These names become the part of the test name after the slash, which
                             // SetUp turns into a dash for its directory.
                             return param.param ? "GameScene" : "SceneWithoutTheHolder";
                         });

}  // namespace
}  // namespace Reachling
