#pragma once

#include <string>

#include "engine/core/Settings.h"

namespace engine {
class Engine;
}  // namespace engine

namespace Reachling {

// Creates the scene's glow trail object from characters/snake_glow.json under `assetsDir`:
// the particles, the path flow along its "Path" children and the SnakeGlowParticle that lays
// them. The glow starts off. A file that does not load creates nothing and says why.
engine::SettingsResult BuildSnakeGlow(engine::Engine& engine, const std::string& assetsDir);

}  // namespace Reachling
