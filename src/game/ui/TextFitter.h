#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/text/TextLayout.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

namespace Reachling::UI {

// Keeps the text on its object inside its box whatever the language: when the text, its font
// or its box changes, the font size goes back to the authored one and shrinks in small steps
// until every line fits the box and no word has to break between its letters. Chinese and
// Japanese break between any two characters, so only their lines' height counts.
class TextFitter : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    float authoredSize = 0;

    void Awake() override;
    void LateUpdate() override;
    // Fits now, if anything changed since the last fit.
    void Fit();

private:
    bool Fits(const engine::Text& label, float size, engine::Vector2 box);

    std::string fitted_;
    const engine::Font* fittedFont_ = nullptr;
    engine::Vector2 fittedBox_;
    engine::TextLayout layout_;
};

}  // namespace Reachling::UI
