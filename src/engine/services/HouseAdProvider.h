#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/services/AdProvider.h"
#include "engine/services/HouseAdSettings.h"

namespace engine {

class Button;
class Canvas;
class Font;
class Image;
class Text;

// What the house advertisement says, in the player's language, and the faces to say it in
// (null: the DejaVu faces).
struct HouseAdTexts {
    std::string badge = "AD";
    std::string sponsor = "FROM THE MAKERS OF REACHLING";
    std::string title = "STRETCH FURTHER";
    std::string line = "Hold, let go, land it!";
    std::string rewardHint = "Reward when the ring runs out";
    std::shared_ptr<Font> bold;
    std::shared_ptr<Font> regular;
};

// The game's own rewarded advertisement, shown with no network: a full-screen panel on top of
// everything that counts down `countdownSeconds` of unscaled time and ends Finished, or ends
// Skipped when its close button ("HouseAd/Close") is pressed first. The countdown stands still
// while the application is out of focus, so a player who leaves does not earn the reward in
// the background. Settings make it never ready, slow to load, or failing every showing.
class HouseAdProvider final : public AdProvider {
public:
    explicit HouseAdProvider(HouseAdSettings settings = {}) : settings_(settings) {}

    void SetSettings(const HouseAdSettings& settings) { settings_ = settings; }
    // Asked at every showing, so the panel speaks the language chosen last.
    void SetTexts(std::function<HouseAdTexts()> texts) { texts_ = std::move(texts); }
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
    std::function<HouseAdTexts()> texts_;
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
