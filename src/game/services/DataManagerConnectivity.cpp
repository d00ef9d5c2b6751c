/*
 * Copies the reachability verifier's status into the holder's flag, then passes it on to the
 * online services and the interface. Direct checks come in through CheckInternetConnection and
 * status changes through OnNetStatusChanged; both end in ShowNetStatus. While hooked, the
 * verifier's event refers to this object, so RemoveHooks has to run before it dies; the destructor
 * sees to that if the holder did not.
 */
#include "game/services/DataManagerConnectivity.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FacebookAds.h"
#include "game/services/NoInternetConnectionManager.h"

namespace Reachling {

// Both arguments are kept as references, so the owner and its flag must outlive this object.
DataManagerConnectivity::DataManagerConnectivity(engine::Component& owner, bool& internetConnection)
    : owner_(owner), internetConnection_(internetConnection) {}

DataManagerConnectivity::~DataManagerConnectivity() {
    RemoveHooks();
}

engine::ReachabilityVerifier& DataManagerConnectivity::verifier() const {
    return owner_.engine().Module<engine::ReachabilityVerifier>();
}

engine::Routine DataManagerConnectivity::InitializeInternetConnectionChecker() {
    int triesLeft = 5;
    while (!internetConnection_) {
        // While the flag stays false, checks run at about 0, 0.2, 0.4, 0.6 and 0.8 s, and the
        // routine ends after the fifth wait. A status change that sets the flag during a wait ends
        // the loop as well.
        CheckInternetConnection();
        --triesLeft;
        co_await engine::WaitForSeconds(0.2f);
        if (triesLeft <= 0) {
            co_return;
        }
    }
}

void DataManagerConnectivity::InstallHooks() {
    // Keeps the handler from being added twice, which would run ShowNetStatus twice for one
    // change.
    if (hooked_) {
        return;
    }
    hooked_ = true;
    verifier().SetCustomVerification(&DataManagerConnectivity::VerifyNetCheckData);
    verifier().statusChanged.Add(this, &DataManagerConnectivity::OnNetStatusChanged);
}

void DataManagerConnectivity::RemoveHooks() {
    if (!hooked_) {
        return;
    }
    hooked_ = false;
    // The verifier may already be gone with its engine.
    if (engine::Engine::HasCurrent()) {
        if (auto* found = engine::Engine::Current().FindModule<engine::ReachabilityVerifier>()) {
            found->statusChanged.Remove(this, &DataManagerConnectivity::OnNetStatusChanged);
            found->SetCustomVerification(nullptr);
        }
    }
}

void DataManagerConnectivity::CheckInternetConnection() {
    ++checks_;
    engine::Log::Info("Checking internet connection...");
    // Takes the status held at this moment without waiting for a probe; a later result arrives
    // through OnNetStatusChanged.
    internetConnection_ = verifier().status() == engine::ReachabilityStatus::Verified;
    ShowNetStatus();
}

void DataManagerConnectivity::OnNetStatusChanged(engine::ReachabilityStatus _status) {
    internetConnection_ = _status == engine::ReachabilityStatus::Verified;
    ShowNetStatus();
}

void DataManagerConnectivity::ShowNetStatus() {
    if (internetConnection_) {
        engine::Log::Info(std::string("Internet Connection: TRUE ") +
                              engine::ReachabilityStatusName(verifier().status()),
                          &owner_);
        // This method runs again at later verified checks, so analytics needs the guard to start
        // once. FacebookAds::Init needs none: it handles repeated calls and reports activations
        // from them.
        if (!Analytics::AnalyticsEvents::initialized) {
            Analytics::AnalyticsEvents::Initialize();
        }
        if (Ads::FacebookAds* ads = fbAds.Get()) {
            ads->Init();
        }
        if (initAds) {
            initAds();
        }
    }
    if (auto* manager = NoInternetConnectionManager::Instance()) {
        manager->SetConnectionStatus(internetConnection_);
    }
}

bool DataManagerConnectivity::VerifyNetCheckData(const engine::HttpResponse& www,
                                                 const std::string& customMethodExpectedData) {
    // Searching for an empty string succeeds in any body, so without this test any answer would
    // verify.
    if (customMethodExpectedData.empty()) {
        engine::Log::Info("Custom verifyNetCheckData - Null or empty customMethodExpectedData!");
        return false;
    }
    const bool result = www.body.find(customMethodExpectedData) != std::string::npos;
    std::string excerpt;
    bool lastWasSpace = false;
    // Runs of whitespace become one space and leading whitespace is dropped, so "a", two line
    // breaks and "b" give "a b".
    for (char c : www.body) {
        // Tested before a character is added, so the dots appear only when input remains after 60
        // characters, and the excerpt then has 63.
        if (excerpt.size() >= kExcerptLength) {
            excerpt += "...";
            break;
        }
        bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (space) {
            if (!lastWasSpace && !excerpt.empty()) {
                excerpt += ' ';
            }
        } else {
            excerpt += (c >= 0x21 && c <= 0x7e) ? c : '?';
        }
        lastWasSpace = space;
    }
    engine::Log::Info(std::string("Custom verifyNetCheckData - result:") +
                      (result ? "True" : "False") +
                      ", customMethodExpectedData:" + customMethodExpectedData +
                      ", length:" + std::to_string(www.body.size()) + ", text:\"" + excerpt + "\"");
    return result;
}

}  // namespace Reachling
