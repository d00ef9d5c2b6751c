#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/levels/BackgroundLook.h"

namespace Reachling {

class GameArt;

// A background template: a root named after the look holding the sky sprite and, per
// element, a child on the element's layer with a 2D shape per outline (the level set-up turns
// them into meshes). The outlines are worked out once, here, and shared by every copy.
engine::Template BackgroundTemplate(std::shared_ptr<GameArt> art, std::string sortingLayer,
                                    Settings::BackgroundLook look);

// Registers every background of every file in assets/world/backgrounds/ under its name and
// returns the names in file order. A file that does not load is reported to AssetFaults.
std::vector<std::string> RegisterBackgroundTemplates(engine::TemplateLibrary& library,
                                                     const std::shared_ptr<GameArt>& art);

}  // namespace Reachling
