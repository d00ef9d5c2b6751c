#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}  // namespace engine

namespace app {

// What a demo panel is built with: the scene, the panel's world rectangle and the assets
// folder (textures are read from <assetsDir>/textures).
struct RenderDemoContext {
    engine::Scene& scene;
    engine::Rect area;
    std::string assetsDir;
};

// One panel of the render demo.
struct RenderDemoSection {
    std::string name;
    std::function<void(const RenderDemoContext& context)> build;
};

// The demo's world: the main camera at the origin shows kCameraSize units above and below;
// panels sit in rows of two from the top, each on its own dark backdrop.
struct RenderDemoLayout {
    static constexpr float kCameraSize = 10;
    static constexpr float kPanelWidth = 4.3f;
    static constexpr float kPanelHeight = 4.3f;
    static constexpr float kGap = 0.3f;
    // The world rectangle of the panel at `index`, counting left to right, top to bottom.
    static engine::Rect PanelArea(int index);
};

// This module's panels: sorting by layer, sorting by order, colours and alpha with flips,
// a textured mesh with fit and one with repeat texture coordinates, procedural textures.
// Later modules append their panels to this list and pass it to BuildRenderDemo.
std::vector<RenderDemoSection> RenderDemoSections();

// Builds the demo in `scene`: a main camera, a backdrop per panel and each section in its panel.
void BuildRenderDemo(engine::Scene& scene, const std::string& assetsDir,
                     const std::vector<RenderDemoSection>& sections = RenderDemoSections());

}  // namespace app
