#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Engine;
class Image;
class ScrollSnap;
class Text;
}  // namespace engine

namespace app {

// The parts of the demo screen that screenshot tests probe.
struct UiDemo {
    engine::Ref<engine::Canvas> canvas;
    // The sample sentence in Latin, Chinese, Japanese and Korean script.
    std::vector<engine::Ref<engine::Text>> scripts;
    engine::Ref<engine::Image> radialFill;  // at 0.3
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::CanvasGroup> halfAlphaGroup;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> lockedButton;  // not interactable
    engine::Ref<engine::ScrollSnap> list;
};

// Builds a screen showing the user interface's parts on a screen-space canvas "UiDemo" in the
// active scene, laid out for the 1125 × 2436 reference: texts in four scripts, a radial fill at
// 0.3, a horizontal fill, buttons, a canvas group at half alpha and a scroll-snap list. Its
// pictures are drawn in code, sized for the current screen; fonts come from the engine's
// FontLibrary, whose folder must hold the font assets.
UiDemo BuildUiDemo(engine::Engine& engine);

}  // namespace app
