#pragma once

#include <string>

#include "game/setup/TemplateShowcaseSettings.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace Reachling {

// Builds the still scene in the engine's active scene from templates already registered
// (RegisterGameTemplates) and returns its main camera. The target and the character are placed
// as the level set-up places them: lifted by half the body width, the zones lowered back.
engine::Camera& BuildTemplateShowcase(engine::Engine& engine, const std::string& assetsDir,
                                      const Settings::TemplateShowcaseSettings& settings);

// Makes an engine of the settings' picture size (none may be running), registers the game's
// templates, builds the still scene, runs its warm-up frames and saves the picture as a PNG.
// Returns false (logged) when the picture cannot be drawn or written.
bool RenderTemplateShowcase(const std::string& assetsDir,
                            const Settings::TemplateShowcaseSettings& settings,
                            const std::string& pngPath);

}  // namespace Reachling
