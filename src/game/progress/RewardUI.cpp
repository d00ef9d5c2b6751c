/*
 * Runs the reward screen from opening to payout. Show draws the multiplier, works out both amounts
 * and resets the flags of the opening. A press then leads to GiveReward, directly from the plain
 * button or by way of AdsManager and GiveAdvertisedReward. GiveReward saves the new balance first
 * and then starts the count-up, whose end calls RewardCounted to hide the screen and move the game
 * on. The flags open_, paid_ and awaitingAd_ decide which calls are accepted, so repeated clicks
 * and late answers have no effect.
 */
#include "game/progress/RewardUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameStateManager.h"
#include "game/levels/LevelManager.h"
#include "game/localisation/Localized.h"
#include "game/progress/CollectiblesManager.h"
#include "game/progress/ConfettiBurst.h"
#include "game/progress/CrystalRewardAnimator.h"
#include "game/progress/GameOverUI.h"
#include "game/progress/GameplayUI.h"
#include "game/progress/PlayerPreferences.h"
#include "game/progress/ProgressSaves.h"
#include "game/services/AdsManager.h"
#include "game/services/ConnectionFlag.h"
#include "game/services/SoundCue.h"

namespace Reachling::UI {

using engine::Tweens;

void RewardUI::Start() {
    // Fields are wired after creation, so the buttons are joined when the scene starts.
    if (engine::Text* text = levelCompleteTMP.Get()) {
        originalFont = text->font;
    }
    if (engine::Button* button = rewardWithAdsButton.Get()) {
        if (auto* rect = button->gameObject().GetComponent<engine::RectTransform>()) {
            rewardWithAdsOriginalPos = rect->anchoredPosition();
        }
        button->onClick.Add(this, &RewardUI::ClickedGetRewardWithAds);
        // The screen blocks the button through a group of its own, so the connection switch,
        // which sets the button's own flag, never reopens a button the screen has closed.
        adsButtonBlock_ = button->gameObject().GetComponent<engine::CanvasGroup>();
        if (!adsButtonBlock_) {
            adsButtonBlock_ = &button->gameObject().AddComponent<engine::CanvasGroup>();
        }
    }
    if (engine::Button* button = rewardButton.Get()) {
        button->onClick.Add(this, &RewardUI::ClickedGetReward);
    }
    // A Show that came before Start has already opened the screen; Init would close it and zero
    // its amounts.
    if (!open_) {
        Init();
    }
}

// Closes at once, with no fade. The clicked flags and paid_ are left as they are: with open_ false
// both click handlers and GiveReward return early, and Show resets the flags.
void RewardUI::Init() {
    regularReward = 0;
    multipliedReward = 0;
    SetActive(false, true);
    animatingRewardWithAdsButton = false;
    open_ = false;
    awaitingAd_ = false;
    if (engine::GameObject* camera = uiCamera.Get()) {
        camera->SetActive(false);
    }
}

void RewardUI::Show() {
    LevelManager* levels = LevelManager::Instance();
    // Taken as one less than currentLevel: at 8 the screen shows 7 as completed and 8 as next.
    // Without a level manager it shows level 1 as completed.
    int completed = levels ? levels->currentLevel - 1 : 1;
    Show(completed, levels ? levels->completedLevel : true);
}

void RewardUI::Show(int _completedLevel, bool _completed) {
    if (engine::GameObject* camera = uiCamera.Get()) {
        camera->SetActive(true);
    }
    if (CrystalRewardAnimator* counter = CrystalRewardAnimator::Instance()) {
        counter->ShowCounter();
    }
    SetActive(true, false);
    CollectiblesManager* crystals = CollectiblesManager::Instance();
    regularReward = crystals ? crystals->currentCollectibleValue : 0;
    if (engine::Text* text = rewardTMP.Get()) {
        text->text = std::to_string(regularReward);
    }
    static const Settings::CrystalReward kDefaults;
    const std::vector<int>& multipliers = settings ? settings->multipliers : kDefaults.multipliers;
    // Relies on Range leaving out its upper bound, so a list of 3 gives an index from 0 to 2. An
    // empty list gives 1, which makes both rewards equal.
    multiplier_ = multipliers.empty() ? 1
                                      : multipliers[static_cast<size_t>(engine().random().Range(
                                            0, static_cast<int>(multipliers.size())))];
    engine::Button* adsButton = rewardWithAdsButton.Get();
    if (adsButton) {
        if (auto* rect = adsButton->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(rewardWithAdsOriginalPos);
        }
        // Lifts the block that a payment, a click or a failed advertisement left from the previous
        // opening.
        BlockAdsButton(false);
    }
    if (engine::Button* button = rewardButton.Get()) {
        button->gameObject().SetActive(true);
        button->SetInteractable(true);
    }
    // Worked out once per opening and later paid as stored, so the label and the payout agree: 12
    // crystals at x3 show 36 and pay 36.
    multipliedReward = multiplier_ * regularReward;
    if (engine::Text* text = rewardMultiplierTMP.Get()) {
        text->text = "x" + std::to_string(multiplier_);
    }
    if (engine::Text* text = rewardWithAdsTMP.Get()) {
        text->text = std::to_string(multipliedReward);
    }
    if (adsButton) {
        engine::Transform& t = adsButton->transform();
        // The pulse loops without end, so one left from an earlier opening is stopped and the
        // scale put back before a new one starts from 1.
        Tweens().KillTweensOf(&t);
        t.SetLocalScale({1, 1, 1});
        if (IsConnectionVerified(engine())) {
            engine::TweenLocalScale(t, 1.1f, 0.5f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetUnscaledTime();
            animatingRewardWithAdsButton = true;
        }
    }
    if (GameStateManager* state = GameStateManager::Instance()) {
        state->SetGameState(GameState::Paused);
    }
    // A new opening starts unpaid and with no request pending, so an answer meant for an earlier
    // opening is refused by GiveAdvertisedReward.
    clickedButton1 = false;
    clickedButton2 = false;
    paid_ = false;
    awaitingAd_ = false;
    open_ = true;
    if (GameplayUI* gameplay = GameplayUI::Instance()) {
        gameplay->EnableCanvas(false);
    }
    if (GameOverUI* gameOver = GameOverUI::Instance()) {
        gameOver->Init();
    }
    if (engine::Text* text = currentLevelTMP.Get()) {
        text->text = std::to_string(_completedLevel);
    }
    if (engine::Text* text = nextLevelTMP.Get()) {
        text->text = std::to_string(_completedLevel + 1);
    }
    if (engine::Text* text = levelCompleteTMP.Get()) {
        UseLanguageFont(*text, levelCompleteFont_);
        LocalizeInto(text->text, TextKeys::kLevelCompleteReward, std::to_string(_completedLevel));
    }
    if (_completed) {
        // Reduced motion: no screen-wide confetti, the sound alone.
        for (const engine::Ref<ConfettiBurst>& confetti : confettiEffects) {
            ConfettiBurst* system = confetti.Get();
            if (system && !PlayerPreferences::ReducedMotion()) {
                system->Play();
            }
        }
        SoundCue::Play(levelCompleteSfx);
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("screen", {{"name", "reward"},
                                         {"level", _completedLevel},
                                         {"reward", regularReward},
                                         {"multiplier", multiplier_}});
    }
}

// Shows or hides the panel at once, or fades it over 0.12 seconds. Its controls are off for the
// whole fade and get their final state when it ends. Raycasts switch at the start: an opening
// panel already shields what lies beneath it, and a closing one lets presses through.
void RewardUI::SetActive(bool _isActive, bool _instant) {
    engine::CanvasGroup* group = panelCanvasGroup.Get();
    if (!group) {
        return;
    }
    // An older fade must not end later and set its own final flags over the state asked for now.
    Tweens().KillTweensOf(group);
    if (_instant) {
        group->Show(_isActive);
        return;
    }
    group->interactable = false;
    group->blocksRaycasts = _isActive;
    engine::UiTweens::Fade(*group, _isActive ? 1.0f : 0.0f, 0.12f)
        .SetEase(engine::Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([group, _isActive] {
            group->interactable = _isActive;
            group->blocksRaycasts = _isActive;
        });
}

void RewardUI::BlockAdsButton(bool blocked) {
    if (engine::CanvasGroup* group = adsButtonBlock_.Get()) {
        group->interactable = !blocked;
    }
}

// Does not test clickedButton2, so the plain reward can still be taken while an advertisement is
// pending or after it has failed. GiveReward then cancels the request.
void RewardUI::ClickedGetReward() {
    if (clickedButton1 || !open_) {
        return;
    }
    if (engine::Button* button = rewardButton.Get()) {
        engine::Vector3 at = button->transform().position();
        // Must be set before GiveReward, which hands it to the counter as the crystals' starting
        // point.
        crystalOrigin = {at.x, at.y};
    }
    GiveReward(false);
    clickedButton1 = true;
}

void RewardUI::ClickedGetRewardWithAds() {
    if (clickedButton2 || clickedButton1 || !open_) {
        return;
    }
    clickedButton2 = true;
    if (engine::Button* button = rewardWithAdsButton.Get()) {
        engine::Vector3 at = button->transform().position();
        crystalOrigin = {at.x, at.y};
        // Pressed once per opening: it stays still and blocked while the advertisement runs.
        Tweens().KillTweensOf(&button->transform());
        button->transform().SetLocalScale({1, 1, 1});
    }
    BlockAdsButton(true);
    // Set before the request goes out: ShowRewarded can call AdvertisedRewardFailed before it
    // returns, and that call has to be the last to write the flag.
    awaitingAd_ = true;
    Ads::AdsManager* ads = Ads::AdsManager::Find();
    if (!ads) {
        engine::Log::Info("No advertisement manager: the multiplied reward is not offered", this);
        AdvertisedRewardFailed();
        return;
    }
    ads->ShowRewarded(Ads::AdsManager::AdReward::Crystal);
}

void RewardUI::GiveAdvertisedReward() {
    if (!awaitingAd_) {
        engine::Log::Info("An advertised reward came with no request pending: not paid", this);
        return;
    }
    awaitingAd_ = false;
    if (engine::Button* button = rewardWithAdsButton.Get()) {
        engine::Vector3 at = button->transform().position();
        crystalOrigin = {at.x, at.y};
    }
    GiveReward(true);
}

// Leaves paid_, clickedButton1 and clickedButton2 untouched. After a failed request the plain
// button can therefore still pay, while the advertisement button counts as used until the next
// Show.
void RewardUI::AdvertisedRewardFailed() {
    awaitingAd_ = false;
    // The multiplied reward stays blocked for this opening; the plain one is still there.
    if (engine::Button* button = rewardWithAdsButton.Get()) {
        Tweens().KillTweensOf(&button->transform());
        button->transform().SetLocalScale({1, 1, 1});
    }
    BlockAdsButton(true);
}

void RewardUI::GiveReward(bool _watchedAds) {
    if (paid_ || !open_) {
        return;
    }
    // Set before any other object is called, so a second call made from within those calls returns
    // at the guard above.
    paid_ = true;
    awaitingAd_ = false;
    clickedButton1 = true;
    clickedButton2 = true;
    int amount = _watchedAds ? multipliedReward : regularReward;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("reward_paid", {{"amount", amount}, {"watchedAds", _watchedAds}});
    }
    // A request still showing for the multiplied reward is answered by nothing now.
    if (Ads::AdsManager* ads = Ads::AdsManager::Find()) {
        // On the advertised path the manager has already cleared its pending kind, so this changes
        // nothing there.
        ads->CancelRequest(Ads::AdsManager::AdReward::Crystal);
    }
    if (engine::Button* button = rewardButton.Get()) {
        button->SetInteractable(false);
    }
    BlockAdsButton(true);
    // Paid before the count-up, in the write that moves the level on.
    int balance = ProgressSaves::CrystalCount() + amount;
    LevelManager* levels = LevelManager::Instance();
    // SaveCompletion takes the new total and not the gain: a balance of 100 and a reward of 12
    // pass 112. If it returns false, or there is no level manager, the balance is saved on its own
    // so that the payment is not lost.
    if (!levels || !levels->SaveCompletion(balance)) {
        ProgressSaves::SaveCrystalCount(balance);
    }
    // The callback may run after this call has returned, so it reaches the screen through a Ref
    // and does nothing if the screen is gone.
    engine::Ref<RewardUI> self = this;
    CrystalRewardAnimator* counter = CrystalRewardAnimator::Instance();
    // A false result is taken to mean that the callback will not run, so the screen is closed
    // directly below; otherwise it would stay open with its buttons blocked.
    if (!counter || !counter->ShowCrystals(amount, crystalOrigin, [self] {
            if (RewardUI* screen = self.Get()) {
                screen->RewardCounted();
            }
        })) {
        engine::Log::Warning("No crystal counter to pay the reward into", this);
        RewardCounted();
    }
}

void RewardUI::RewardCounted() {
    // Comes first, so listeners of the event find the screen closed and the game state back at
    // Play.
    Hide();
    onRewardCollected.Invoke();
    // Once per completion: the level manager ignores a second call.
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->ShowCharacterSelectMenu();
    }
}

// Closes the screen without paying and without invoking onRewardCollected; RewardCounted adds the
// event.
void RewardUI::Hide() {
    for (const engine::Ref<ConfettiBurst>& confetti : confettiEffects) {
        if (ConfettiBurst* system = confetti.Get()) {
            system->Stop();
        }
    }
    SetActive(false, false);
    animatingRewardWithAdsButton = false;
    if (engine::Button* button = rewardWithAdsButton.Get()) {
        Tweens().KillTweensOf(&button->transform());
        button->transform().SetLocalScale({1, 1, 1});
    }
    // Cleared while the fade still runs, so clicks and GiveReward are refused from here on.
    open_ = false;
    if (GameStateManager* state = GameStateManager::Instance()) {
        state->SetGameState(GameState::Play);
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("screen", {{"name", "reward"}, {"open", false}});
    }
}

void RewardUI::ClearConfettiParticles() {
    for (const engine::Ref<ConfettiBurst>& confetti : confettiEffects) {
        if (ConfettiBurst* system = confetti.Get()) {
            system->Clear();
        }
    }
}

}  // namespace Reachling::UI
