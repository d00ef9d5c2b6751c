/*
 * Passes rewarded-advertisement requests to the one provider it owns and traces how they start and
 * end. Show goes through IsReady first, so a request before Initialize, or during another
 * advertisement, never reaches the provider's Show. RunFrame drives the provider's Update, from
 * which the result comes back through the wrapper made in Show.
 */
#include "engine/services/AdService.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/services/HouseAdProvider.h"

namespace engine {

const char* AdResultName(AdResult result) {
    switch (result) {
        case AdResult::Failed:
            return "failed";
        case AdResult::Skipped:
            return "skipped";
        case AdResult::Finished:
            return "finished";
    }
    return "failed";
}

AdService::AdService() : provider_(std::make_unique<HouseAdProvider>()) {}

AdService::~AdService() = default;

void AdService::SetProvider(std::unique_ptr<AdProvider> provider) {
    // A null provider is ignored, so provider_ can be dereferenced without a check everywhere
    // else.
    if (provider) {
        provider_ = std::move(provider);
    }
}

void AdService::Initialize(const std::string& gameId, bool testMode) {
    if (initialized_) {
        return;
    }
    // Set before the provider runs, so a nested call to Initialize returns at the check above.
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    provider_->Initialize(Engine::Current(), gameId, testMode);
    if (Trace::IsOpen()) {
        // The identifier is a key of the game's: it stays out of the trace and the log.
        Trace::Record("ads_initialized", {{"test", testMode}});
    }
}

bool AdService::IsReady(const std::string& placement) const {
    return initialized_ && !provider_->IsShowing() && provider_->IsReady(placement);
}

bool AdService::Show(const std::string& placement, AdCallback callback) {
    if (!IsReady(placement)) {
        return false;
    }
    if (Trace::IsOpen()) {
        Trace::Record("ad_shown", {{"placement", placement}});
    }
    // The wrapper keeps its own copies of the placement and callback, because the result arrives
    // after Show has returned.
    provider_->Show(
        Engine::Current(), placement, [placement, callback = std::move(callback)](AdResult result) {
            if (Trace::IsOpen()) {
                Trace::Record("ad_result",
                              {{"placement", placement}, {"result", AdResultName(result)}});
            }
            if (callback) {
                callback(result);
            }
        });
    return true;
}

void AdService::RunFrame(Engine& engine) {
    provider_->Update(engine);
}

}  // namespace engine
