#include "game/ui/TextFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Reachling::UI {

namespace {

// Han characters and kana (U+3000 to U+9FFF, whose UTF-8 starts with 0xE3 to 0xE9), where a
// line may break anywhere.
bool BreaksAnywhere(unsigned char lead) {
    return lead >= 0xE3 && lead <= 0xE9;
}

}  // namespace

void TextFitter::Awake() {
    if (!text) {
        text = gameObject().GetComponent<engine::Text>();
    }
    if (text && authoredSize <= 0) {
        authoredSize = text->fontSize;
    }
}

void TextFitter::LateUpdate() {
    Fit();
}

void TextFitter::Fit() {
    engine::Text* label = text.Get();
    engine::RectTransform* rect = label ? label->rectTransform() : nullptr;
    if (!rect || !label->font || authoredSize <= 0) {
        return;
    }
    const engine::Vector2 box = rect->size();
    if (label->text == fitted_ && label->font.get() == fittedFont_ && box == fittedBox_) {
        return;
    }
    fitted_ = label->text;
    fittedFont_ = label->font.get();
    fittedBox_ = box;
    float size = authoredSize;
    // Down to about a third of the authored size; a text that still does not fit is a layout
    // fault the tests report.
    for (int step = 0; step < 14 && !Fits(*label, size, box); ++step) {
        size *= 0.92f;
    }
    label->fontSize = size;
}

bool TextFitter::Fits(const engine::Text& label, float size, engine::Vector2 box) {
    engine::TextStyle style{size, label.alignment, label.wrap, label.lineSpacing};
    engine::Vector2 need = layout_.Measure(label.text, *label.font, style, label.wrap ? box.x : 0);
    if (need.x > box.x + 0.5f || need.y > box.y + 0.5f) {
        return false;
    }
    if (!label.wrap) {
        return true;
    }
    // A wrapped line never runs wider than the box, but a word wider than it breaks between
    // its letters: measure each word on its own.
    engine::TextStyle oneLine = style;
    oneLine.wrap = false;
    const std::string& s = label.text;
    size_t start = 0;
    while (start < s.size()) {
        size_t end = s.find_first_of(" \n", start);
        size_t stop = end == std::string::npos ? s.size() : end;
        bool anywhere = false;
        for (size_t i = start; i < stop && !anywhere; ++i) {
            anywhere = BreaksAnywhere(static_cast<unsigned char>(s[i]));
        }
        if (stop > start && !anywhere) {
            std::string_view word(s.data() + start, stop - start);
            if (layout_.Measure(word, *label.font, oneLine).x > box.x + 0.5f) {
                return false;
            }
        }
        start = stop + 1;
    }
    return true;
}

}  // namespace Reachling::UI
