#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Enums.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

namespace Reachling::UI {

// Puts a scene's static text in the current language: the text as authored is the English,
// the table text under `key` every other language's, in the language's font.
class TextReplacer : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    std::string originalText;
    std::shared_ptr<engine::Font> originalFont;
    // Authoring aid: starts in Chinese.
    bool testChinese = false;
    std::string key;
    bool alreadySubscribed = false;

    // Chinese, whatever the current language.
    void ReplaceText();
    void ReplaceText(LanguageSet language);
    void ReplaceTextOnLanguageChanged();
    void SubscribeToLanguageChangedEvent();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Subscribes once the language is known, raising the event so this text catches up.
    engine::Routine Subscribe();
};

}  // namespace Reachling::UI
