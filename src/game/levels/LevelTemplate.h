#pragma once

#include <memory>
#include <string>

#include "engine/core/Settings.h"
#include "engine/core/Template.h"
#include "game/levels/LevelData.h"

namespace Reachling {

// A level template built from level data: a root with LevelPoints and the ground
// "Platform(Clone)", the start point, and per step its authored target and ground points.
engine::Template MakeLevelTemplate(std::string name, std::shared_ptr<const LevelData> level);

// Loads a level file and registers its template under `name`; the error says why not.
engine::SettingsResult RegisterLevelFile(engine::TemplateLibrary& library, const std::string& name,
                                         const std::string& path);

}  // namespace Reachling
