#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdProvider.h"
#include "engine/services/ReachabilityVerifier.h"
#include "game/core/SingletonBehaviour.h"
#include "game/services/AdSettings.h"

namespace Reachling::Ads {

// The one component that talks to the advertisement service: initialises it once, shows the
// rewarded placement and hands the outcome back to the screen that asked.
//
// One request is pending at a time: its kind and, for the store, the item that asked. The
// first result of the shown advertisement clears it and is handed back; a result with nothing
// pending (a late one, after the asker gave up) is dropped. No advertisement to show is handed
// back like a failed one, so the asking screen always gets an answer it can act on.
class AdsManager : public SingletonBehaviour<AdsManager> {
public:
    enum class AdReward : std::int32_t { Not_Set = 0, Continue = 1, Crystal = 2, Character = 3 };

    // The manager if one exists; never creates one (Instance does).
    static AdsManager* Find();

    const AdSettings* settings = nullptr;
    AdReward reward = AdReward::Not_Set;
    std::string rewarded = "rewardedVideo";
    bool simulateAdFailed = false;
    bool simulateAdUnavailable = false;
    // A watched advertisement for a store item, with the item's id.
    engine::Event<const std::string&> onCharacterAdWatched;

    // Initialises at once when the connection is already verified. The saved-progress
    // holder's connection check starts it later otherwise; a scene without that holder (the
    // sandbox, the demos) follows the reachability verifier itself.
    void Start() override;
    void OnDestroy() override;
    // Initialises the advertisement service once, with this platform's identifier.
    void Init();
    bool IsInitialized() const;
    // Whether an advertisement could be shown now.
    bool IsReady() const;
    // Requests an advertisement for `_reward`; false, with the outcome already handed back as
    // failed, when none can be shown or another request is pending.
    bool ShowRewarded(AdReward _reward, const std::string& _storeItem = {});
    // Forgets a pending request of this kind: its result, when it comes, is dropped.
    void CancelRequest(AdReward _reward);
    bool hasPendingRequest() const { return pending_ != AdReward::Not_Set; }
    AdReward pendingReward() const { return pending_; }

    // The identifier this platform initialises with.
    std::string PlatformGameId() const;

private:
    void AdCallBackHandler(std::uint64_t request, engine::AdResult result);
    void OnReachabilityChanged(engine::ReachabilityStatus status);
    void GiveReward(AdReward kind, const std::string& item);
    void GiveRewardFailed(AdReward kind);

    AdReward pending_ = AdReward::Not_Set;
    std::string pendingItem_;
    std::uint64_t requestSerial_ = 0;
    bool followsVerifier_ = false;
};

const char* ToString(AdsManager::AdReward reward);

}  // namespace Reachling::Ads
