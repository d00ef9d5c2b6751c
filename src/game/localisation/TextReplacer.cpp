/*
 * Keeps one authored text in the current language. Awake stores its text and font, a routine waits
 * for the language state to be ready and subscribes, and each change then sets the font and text
 * again from the stored originals.
 */
#include "game/localisation/TextReplacer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageSelectUI.h"

namespace Reachling::UI {

namespace {
// How often a text enabled before the language start-up looks again.
constexpr float kSubscribePollSeconds = 0.2f;
}  // namespace

void TextReplacer::Awake() {
    if (engine::Text* found = gameObject().GetComponent<engine::Text>()) {
        text = found;
        originalText = found->text;
        originalFont = found->font;
    }
}

void TextReplacer::OnEnable() {
    SubscribeToLanguageChangedEvent();
}

void TextReplacer::Start() {
    if (testChinese) {
        ReplaceText();
    }
    SubscribeToLanguageChangedEvent();
}

void TextReplacer::OnDestroy() {
    alreadySubscribed = false;
    if (LanguageSelectUI* language = LanguageSelectUI::Instance()) {
        language->OnLanguageChanged.Remove(this, &TextReplacer::ReplaceTextOnLanguageChanged);
    }
}

void TextReplacer::ReplaceText() {
    ReplaceText(LanguageSet::chinese);
}

void TextReplacer::ReplaceText(LanguageSet language) {
    engine::Text* target = text.Get();
    LanguageSelectUI* selection = LanguageSelectUI::Instance();
    // German is the last language accepted; a value outside the range leaves the text alone.
    if (!target || !selection || static_cast<int>(language) < 0 ||
        static_cast<int>(language) > static_cast<int>(LanguageSet::german)) {
        return;
    }
    // Both start from the stored originals and not from what the text shows now, which may be
    // another language's.
    target->font = selection->Font(language, originalFont);
    target->text = selection->TextFor(language, key, originalText);
}

void TextReplacer::ReplaceTextOnLanguageChanged() {
    if (LanguageSelectUI* language = LanguageSelectUI::Instance()) {
        ReplaceText(language->languageSet);
    }
}

void TextReplacer::SubscribeToLanguageChangedEvent() {
    // A screen shown again is subscribed already; a routine would only take storage to find that.
    if (!alreadySubscribed) {
        StartRoutine(Subscribe());
    }
}

engine::Routine TextReplacer::Subscribe() {
    while (true) {
        LanguageSelectUI* language = LanguageSelectUI::Instance();
        if (language && language->initializationComplete) {
            // OnEnable and Start can each leave a routine waiting, so the second to wake must not
            // subscribe again.
            if (!alreadySubscribed) {
                language->OnLanguageChanged.Add(this, &TextReplacer::ReplaceTextOnLanguageChanged);
                alreadySubscribed = true;
                // Brings this text up to date at once instead of at the next change. It calls the
                // event's other handlers too.
                language->OnLanguageChanged.Invoke();
            }
            co_return;
        }
        co_await engine::WaitForSeconds(kSubscribePollSeconds);
    }
}

}  // namespace Reachling::UI
