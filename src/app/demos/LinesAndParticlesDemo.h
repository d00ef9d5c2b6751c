#pragma once

#include "app/demos/RenderDemo.h"

namespace app {

// The render demo's panel of lines and particles, top to bottom: three zigzag vector lines
// with Fill, Weld and None joins; a textured wave with a continuous texture; a line renderer
// narrowing and changing colour along its length; a confetti burst in mid-air beside
// particles flowing along a path of child objects. The particles are simulated ahead so the
// first frame already shows them in flight.
void BuildLinesAndParticlesPanel(const RenderDemoContext& context);

}  // namespace app
