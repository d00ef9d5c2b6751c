#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

namespace Reachling::UI {

// The "LEVEL n COMPLETE!" heading over the play field.
class LevelCompleteUI : public engine::Component {
public:
    engine::Ref<engine::Text> levelCompleteTMP;
    std::shared_ptr<engine::Font> originalFont;

    void Start() override;
    void Init();
    void Show(int _level);
    void Hide();

private:
    // The font the text was authored in, for a return to a Latin-script language.
    std::shared_ptr<engine::Font> headingFont_;
};

}  // namespace Reachling::UI
