#pragma once

namespace engine {

class RenderModule;

// Draws the render module's gathered frames onto one output: a window, a picture in memory, a
// browser's canvas. The render module only gathers what to draw; each backend that shows
// pictures brings its own painter.
class Painter {
public:
    virtual ~Painter() = default;

    // The whole frame: each camera in order (clearing as it says), then the screen-space
    // items scaled from the module's screen size to the output. Without any camera the output
    // is cleared to black. Does not present.
    virtual void DrawFrame(const RenderModule& frame) = 0;
};

}  // namespace engine
