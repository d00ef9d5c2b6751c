#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/Accessible.h"
#include "game/progress/CrystalReward.h"

namespace engine {
class Button;
class CanvasGroup;
class Font;
class GameObject;
class Text;
}  // namespace engine

namespace Reachling::UI {

class ConfettiBurst;

// The reward screen after a completed level: the level's crystals, taken plain or multiplied
// after an advertisement. Each opening pays at most once: the plain button pays while nothing
// is paid, and the advertisement's payment is accepted only while its request is pending.
// When the count-up ends the screen closes and `onRewardCollected` runs, once per opening.
class RewardUI : public Accessible<RewardUI> {
public:
    engine::Ref<engine::GameObject> uiCamera;
    const Settings::CrystalReward* settings = nullptr;
    engine::Ref<engine::Text> rewardTMP;
    engine::Ref<engine::Text> rewardWithAdsTMP;
    engine::Ref<engine::Text> rewardMultiplierTMP;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::Button> rewardWithAdsButton;
    engine::Vector2 rewardWithAdsOriginalPos;
    bool animatingRewardWithAdsButton = false;
    engine::Ref<engine::CanvasGroup> panelCanvasGroup;
    engine::Ref<engine::Text> currentLevelTMP;
    engine::Ref<engine::Text> nextLevelTMP;
    engine::Ref<engine::Text> levelCompleteTMP;
    std::shared_ptr<engine::Font> originalFont;
    // The completion itself already played "Level_Complete"; the screen cheers with the confetti.
    std::string levelCompleteSfx = "Reward_Confetti";
    std::vector<engine::Ref<ConfettiBurst>> confettiEffects;
    int regularReward = 0;
    int multipliedReward = 0;
    bool clickedButton1 = false;
    bool clickedButton2 = false;
    engine::Vector2 crystalOrigin;

    // The count-up of the paid reward has ended and the screen has closed: the lifecycle moves
    // on to the store.
    engine::Event<> onRewardCollected;

    void Start() override;
    void Init();
    // Opens the screen for the level the level manager has just completed.
    void Show();
    // Opens the screen for level `_completedLevel` (the next is one more); confetti only for a
    // completed level.
    void Show(int _completedLevel, bool _completed);
    void ClickedGetReward();
    void ClickedGetRewardWithAds();
    // Pays the reward, once per opening: the balance is saved before the count-up, in the
    // level manager's write that moves a completed level on.
    void GiveReward(bool _watchedAds);
    // The advertisement's answers: paid multiplied only while its request is pending.
    void GiveAdvertisedReward();
    void AdvertisedRewardFailed();
    void Hide();
    void ClearConfettiParticles();

    bool isOpen() const { return open_; }
    bool paid() const { return paid_; }
    int multiplier() const { return multiplier_; }

private:
    // The font the text was authored in, for a return to a Latin-script language.
    std::shared_ptr<engine::Font> levelCompleteFont_;
    void SetActive(bool _isActive, bool _instant);
    void BlockAdsButton(bool blocked);
    void RewardCounted();

    engine::Ref<engine::CanvasGroup> adsButtonBlock_;
    bool open_ = false;
    bool paid_ = false;
    bool awaitingAd_ = false;
    int multiplier_ = 1;
};

}  // namespace Reachling::UI
