/*
 * Starts the Facebook SDK, reports app activations and stops game time while the SDK hides the
 * game. The activation for the first start comes from InitCallback, later ones directly from Init.
 */
#include "game/services/FacebookAds.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/FacebookSdk.h"

namespace Reachling::Ads {

void FacebookAds::Init() {
    auto& sdk = engine().Module<engine::FacebookSdk>();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    if (sdk.state() == engine::FacebookSdk::State::Initializing) {
        return;
    }
    engine::Log::Info("Initializing Facebook SDK");
    // The SDK may call back after this component is gone, so the lambdas hold a Ref and do nothing
    // once Get returns null.
    engine::Ref<FacebookAds> self(this);
    sdk.Init(
        [self] {
            if (FacebookAds* ads = self.Get()) {
                ads->InitCallback();
            }
        },
        [self](bool isGameShown) {
            if (FacebookAds* ads = self.Get()) {
                ads->OnHideUnity(isGameShown);
            }
        });
}

void FacebookAds::InitCallback() {
    auto& sdk = engine().Module<engine::FacebookSdk>();
    if (sdk.IsInitialized()) {
        engine::Log::Info("Initialized Facebook SDK");
        sdk.ActivateApp();
    } else {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
    }
}

void FacebookAds::OnHideUnity(bool isGameShown) {
    // Showing the game again sets the scale to exactly 1, whatever it was before.
    engine().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace Reachling::Ads
