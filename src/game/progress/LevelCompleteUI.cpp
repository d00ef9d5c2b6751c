/*
 * Shows and hides the level-complete heading by pairing an alpha fade with the activation of its
 * game object. Init puts it straight into the hidden state, Show activates it before fading in,
 * and Hide deactivates it only once the fade-out has ended.
 */
#include "game/progress/LevelCompleteUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/localisation/Localized.h"

namespace Reachling::UI {

void LevelCompleteUI::Start() {
    if (engine::Text* text = levelCompleteTMP.Get()) {
        originalFont = text->font;
    }
}

void LevelCompleteUI::Init() {
    if (engine::Text* text = levelCompleteTMP.Get()) {
        engine::Tweens().KillTweensOf(text);
        text->SetAlpha(0);
        text->gameObject().SetActive(false);
    }
}

void LevelCompleteUI::Show(int _level) {
    engine::Text* text = levelCompleteTMP.Get();
    if (!text) {
        return;
    }
    text->gameObject().SetActive(true);
    UseLanguageFont(*text, headingFont_);
    LocalizeInto(text->text, TextKeys::kLevelCompleteHeading, std::to_string(_level));
    // A Hide fade still in progress would otherwise pull the alpha back to 0 and deactivate the
    // heading just shown.
    engine::Tweens().KillTweensOf(text);
    engine::UiTweens::Fade(*text, 1, 0.2f).SetUnscaledTime();
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("screen", {{"name", "level_complete"}, {"level", _level}});
    }
}

void LevelCompleteUI::Hide() {
    engine::Text* text = levelCompleteTMP.Get();
    if (!text) {
        return;
    }
    engine::Ref<engine::Text> ref = text;
    engine::Tweens().KillTweensOf(text);
    // Deactivating at once would cut the 0.2 s fade short, so it waits for completion and checks
    // that the text still exists.
    engine::UiTweens::Fade(*text, 0, 0.2f).SetUnscaledTime().OnComplete([ref] {
        if (engine::Text* t = ref.Get()) {
            t->gameObject().SetActive(false);
        }
    });
}

}  // namespace Reachling::UI
