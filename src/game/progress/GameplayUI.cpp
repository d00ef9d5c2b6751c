/*
 * Drives the in-game display by forwarding requests to whichever widgets are assigned; a reference
 * that resolves to null is skipped. Start runs Init, which can be called again to return the
 * display to its opening state. The fades on the dimmer and the boss lettering first kill the
 * tweens already on their target, so two never compete for one alpha.
 */
#include "game/progress/GameplayUI.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/progress/ExtraLifeUI.h"
#include "game/progress/LevelCompleteUI.h"
#include "game/progress/ProgressBar.h"

namespace Reachling::UI {

using engine::Tweens;
using engine::UiTweens;

void GameplayUI::Start() {
    Init();
}

void GameplayUI::Init() {
    EnableCanvas(true);
    if (engine::RawImage* image = dimmer.Get()) {
        // Without this, a Dim fade still running would overwrite the alpha set next.
        Tweens().KillTweensOf(image);
        image->SetAlpha(0);
    }
    if (ProgressBar* bar = progressBar.Get()) {
        bar->Init();
    }
    if (LevelCompleteUI* heading = levelCompleteUI.Get()) {
        heading->Init();
    }
    // The scene blackout is re-initialised here on every call but the first once it exists.
    initializedOnStart = true;
    if (engine::Text* text = bossBattleTMP.Get()) {
        Tweens().KillTweensOf(text);
        text->SetEnabled(true);
        text->SetAlpha(0);
    }
}

void GameplayUI::EnableCanvas(bool _isEnabled) {
    if (engine::Canvas* c = canvas.Get()) {
        c->SetEnabled(_isEnabled);
    }
}

void GameplayUI::Dim(bool _enable) {
    if (engine::RawImage* image = dimmer.Get()) {
        Tweens().KillTweensOf(image);
        // Unscaled time lets the dimmer finish its quarter-second fade even while game time is
        // slowed or stopped.
        UiTweens::Fade(*image, _enable ? 0.4f : 0.0f, 0.25f).SetUnscaledTime();
    }
}

void GameplayUI::ShowBossBattleText() {
    engine::Text* text = bossBattleTMP.Get();
    if (!text) {
        return;
    }
    Tweens().KillTweensOf(text);
    engine::Ref<engine::Text> ref = text;
    // The lettering appears after 0.8 s, takes 0.3 s to fade in, holds for 1.5 s and fades out in
    // 0.3 s, about 2.9 s in all. The callback looks the text up again because it may be gone by
    // then.
    UiTweens::Fade(*text, 1, 0.3f).SetDelay(0.8f).OnComplete([ref] {
        if (engine::Text* t = ref.Get()) {
            UiTweens::Fade(*t, 0, 0.3f).SetDelay(1.5f);
        }
    });
}

void GameplayUI::ShowExtraLifeIcon() {
    if (ExtraLifeUI* icon = extraLifeUI.Get()) {
        icon->Show(true);
    }
}

void GameplayUI::HideExtraLifeIcon() {
    if (ExtraLifeUI* icon = extraLifeUI.Get()) {
        icon->Show(false);
    }
}

}  // namespace Reachling::UI
