/*
 * Takes requests for a rewarded advertisement and passes the outcome to the screen or event
 * concerned. Init starts the service after the connection is verified, ShowRewarded records a
 * pending request, and AdCallBackHandler turns its result into GiveReward or GiveRewardFailed. One
 * request is held at a time: pending_ keeps its kind, and requestSerial_ tells its result from
 * that of an older one. CancelRequest only forgets the request; the advertisement itself is not
 * stopped, and its result is dropped when it comes.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/services/AdService.h"
#include "game/progress/ContinueUI.h"
#include "game/progress/DataManager.h"
#include "game/progress/RewardUI.h"
#include "game/services/ConnectionFlag.h"

namespace Reachling::Ads {

namespace {

constexpr const char* kNoAdsMessage =
    "There currently are no ads\navailable to watch.\nPlease check back later.";

}  // namespace

const char* ToString(AdsManager::AdReward reward) {
    switch (reward) {
        case AdsManager::AdReward::Not_Set:
            return "Not_Set";
        case AdsManager::AdReward::Continue:
            return "Continue";
        case AdsManager::AdReward::Crystal:
            return "Crystal";
        case AdsManager::AdReward::Character:
            return "Character";
    }
    return "Not_Set";
}

AdsManager* AdsManager::Find() {
    return Existing();
}

void AdsManager::Start() {
    // Only without a data manager does this object listen to the verifier itself; followsVerifier_
    // records that, so OnDestroy removes just what was added.
    if (!engine().FindObjectOfType<Data::DataManager>()) {
        followsVerifier_ = true;
        engine().Module<engine::ReachabilityVerifier>().statusChanged.Add(
            this, &AdsManager::OnReachabilityChanged);
    }
    // The connection may have been verified before the listener was added, with no further change
    // to wait for.
    if (IsConnectionVerified(engine())) {
        Init();
    }
}

void AdsManager::OnDestroy() {
    if (!followsVerifier_) {
        return;
    }
    followsVerifier_ = false;
    if (auto* verifier = engine().FindModule<engine::ReachabilityVerifier>()) {
        verifier->statusChanged.Remove(this, &AdsManager::OnReachabilityChanged);
    }
}

void AdsManager::OnReachabilityChanged(engine::ReachabilityStatus status) {
    if (status == engine::ReachabilityStatus::Verified) {
        Init();
    }
}

std::string AdsManager::PlatformGameId() const {
    if (!settings) {
        return {};
    }
#if defined(__APPLE__)
    return settings->apple;
#else
    return settings->android;
#endif
}

void AdsManager::Init() {
    if (!settings) {
        engine::Log::Warning("Ads Manager has no settings: advertisements are off", this);
        return;
    }
    engine::AdService& service = engine().Module<engine::AdService>();
    // Init may run again each time the connection is verified, so a service that is already
    // initialized is left alone.
    if (simulateAdUnavailable || service.IsInitialized()) {
        return;
    }
    service.Initialize(PlatformGameId(), settings->test);
    engine::Log::Info("Initialized Ads", this);
}

bool AdsManager::IsInitialized() const {
    const engine::AdService* service = engine().FindModule<engine::AdService>();
    return service && service->IsInitialized();
}

// Also false while a request is pending, which is why ShowRewarded tests that case first and gives
// it a warning of its own.
bool AdsManager::IsReady() const {
    const engine::AdService* service = engine().FindModule<engine::AdService>();
    return settings && !simulateAdUnavailable && !hasPendingRequest() && service &&
           service->IsReady(rewarded);
}

// Returns true once the advertisement is handed to the service. On either refusal GiveRewardFailed
// runs before the return, so callers must have their own state ready before they call.
bool AdsManager::ShowRewarded(AdReward _reward, const std::string& _storeItem) {
    reward = _reward;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("ad_requested", {{"reward", ToString(_reward)}});
    }
    if (hasPendingRequest()) {
        engine::Log::Warning(std::string("An advertisement for ") + ToString(pending_) +
                                 " is still showing; the request for " + ToString(_reward) +
                                 " is refused",
                             this);
        GiveRewardFailed(_reward);
        return false;
    }
    if (!IsReady()) {
        engine::Log::Info(kNoAdsMessage, this);
        if (engine::Trace::IsOpen()) {
            engine::Trace::Record("ad_unavailable", {{"reward", ToString(_reward)}});
        }
        GiveRewardFailed(_reward);
        return false;
    }
    engine::Log::Info("Showing " + rewarded, this);
    // Stored before Show, so a result delivered within that call still finds its request.
    pending_ = _reward;
    pendingItem_ = _storeItem;
    std::uint64_t request = ++requestSerial_;
    engine::Ref<AdsManager> self = this;
    engine().Module<engine::AdService>().Show(rewarded, [self, request](engine::AdResult result) {
        if (AdsManager* manager = self.Get()) {
            manager->AdCallBackHandler(request, result);
        }
    });
    return true;
}

void AdsManager::CancelRequest(AdReward _reward) {
    if (pending_ == _reward) {
        pending_ = AdReward::Not_Set;
        pendingItem_.clear();
    }
}

void AdsManager::AdCallBackHandler(std::uint64_t request, engine::AdResult result) {
    // The serial catches what pending_ alone cannot: if request 4 is cancelled and request 5 is
    // showing, a late result carrying 4 is dropped and 5 stays pending.
    if (pending_ == AdReward::Not_Set || request != requestSerial_) {
        engine::Log::Info(std::string("Ad result ") + engine::AdResultName(result) +
                              " with no request pending: dropped",
                          this);
        return;
    }
    // The request is copied out and cleared before anyone is answered, so a receiver that asks for
    // another advertisement is not refused because of this one.
    AdReward kind = pending_;
    std::string item = std::move(pendingItem_);
    pending_ = AdReward::Not_Set;
    pendingItem_.clear();
    switch (result) {
        case engine::AdResult::Failed:
            engine::Log::Info("Ad Failed", this);
            GiveRewardFailed(kind);
            break;
        case engine::AdResult::Skipped:
            engine::Log::Info("Ad Skipped", this);
            GiveRewardFailed(kind);
            break;
        case engine::AdResult::Finished:
            engine::Log::Info("Ad Finished", this);
            // Either simulation flag turns a finished advertisement into a failed one, so the
            // failure path can be tried.
            if (simulateAdFailed || simulateAdUnavailable) {
                GiveRewardFailed(kind);
            } else {
                GiveReward(kind, item);
            }
            break;
    }
}

void AdsManager::GiveReward(AdReward kind, const std::string& item) {
    switch (kind) {
        case AdReward::Continue:
            if (UI::ContinueUI* panel = UI::ContinueUI::Instance()) {
                panel->ContinueReward();
            }
            break;
        case AdReward::Crystal:
            if (UI::RewardUI* screen = UI::RewardUI::Instance()) {
                screen->GiveAdvertisedReward();
            }
            break;
        case AdReward::Character:
            // Hands back the item string that was given to ShowRewarded with the request.
            onCharacterAdWatched.Invoke(item);
            break;
        case AdReward::Not_Set:
            break;
    }
    // Reset after a granted reward only; a failure leaves the last requested kind here. The
    // decisions above rest on pending_, not on this field.
    reward = AdReward::Not_Set;
}

void AdsManager::GiveRewardFailed(AdReward kind) {
    switch (kind) {
        case AdReward::Continue:
            if (UI::ContinueUI* panel = UI::ContinueUI::Instance()) {
                panel->ContinueRewardFailed();
            }
            break;
        case AdReward::Crystal:
            if (UI::RewardUI* screen = UI::RewardUI::Instance()) {
                screen->AdvertisedRewardFailed();
            }
            break;
        // Nothing is called for a character; a request refused at once is told by the false return
        // of ShowRewarded.
        case AdReward::Character:
        case AdReward::Not_Set:
            break;
    }
}

}  // namespace Reachling::Ads
