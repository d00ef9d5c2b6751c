#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/services/AdProvider.h"
#include "engine/services/HouseAdSettings.h"

namespace engine {

class Button;
class Canvas;
class Image;
class Text;

// The game's own rewarded advertisement, shown with no network: a full-screen panel on top of
// everything that counts down `countdownSeconds` of unscaled time and ends Finished, or ends
// Skipped when its close button ("HouseAd/Close") is pressed first. The countdown stands still
// while the application is out of focus, so a player who leaves does not earn the reward in
// the background. Settings make it never ready, slow to load, or failing every showing.
class HouseAdProvider final : public AdProvider {
public:
    explicit HouseAdProvider(HouseAdSettings settings = {}) : settings_(settings) {}

    void SetSettings(const HouseAdSettings& settings) { settings_ = settings; }
    const HouseAdSettings& settings() const { return settings_; }

    void Initialize(Engine& engine, const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placement) const override;
    void Show(Engine& engine, const std::string& placement, AdCallback callback) override;
    bool IsShowing() const override { return showing_; }
    void Update(Engine& engine) override;

    // Seconds left on the countdown of the advertisement showing.
    float secondsLeft() const { return secondsLeft_; }

private:
    void BuildPanel(Engine& engine);
    void End(Engine& engine, AdResult result);

    HouseAdSettings settings_;
    bool initialized_ = false;
    double readyAt_ = 0;
    double now_ = 0;
    bool showing_ = false;
    bool closePressed_ = false;
    float secondsLeft_ = 0;
    AdCallback callback_;
    Ref<Canvas> canvas_;
    Ref<Image> ring_;
    Ref<Text> countdown_;
};

}  // namespace engine
