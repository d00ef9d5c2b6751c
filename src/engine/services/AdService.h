#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/AdProvider.h"

namespace engine {

// The rewarded-advertisement service: engine.Module<AdService>(). It is initialised once with
// the game's identifier and a test-mode flag; later calls change nothing. Until then no
// placement is ready. Show refuses (returns false, and no callback follows) a placement that is
// not ready or a second advertisement while one shows; an accepted one reports its end to the
// callback exactly once, in a later frame. The shipped provider is the game's own house
// advertisement (HouseAdProvider); SetProvider replaces it before initialisation.
class AdService final : public EngineModule {
public:
    AdService();
    ~AdService() override;

    FrameStage stage() const override { return FrameStage::AfterUpdate; }
    void RunFrame(Engine& engine) override;

    void SetProvider(std::unique_ptr<AdProvider> provider);
    AdProvider& provider() { return *provider_; }

    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

    bool IsReady(const std::string& placement) const;
    bool Show(const std::string& placement, AdCallback callback);
    bool IsShowing() const { return provider_->IsShowing(); }

private:
    std::unique_ptr<AdProvider> provider_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
};

}  // namespace engine
