#pragma once

#include <memory>
#include <string>

#include "engine/core/Template.h"

namespace Reachling {

namespace Settings {
struct SnakeSettings;
}
class GameArt;

// Template names of the characters whose figures ride, drag or grow along their body.
namespace CharacterNames {
inline constexpr const char* kKarateka = "Karateka";
inline constexpr const char* kLumberjack = "Lumberjack";
inline constexpr const char* kPrisoner = "Prisoner";
inline constexpr const char* kTank = "Tank";
inline constexpr const char* kTape = "Tape";
inline constexpr const char* kTree = "Tree";
}  // namespace CharacterNames

// A karateka-style character (a figure riding its body) from assets/`file`; other characters
// of that kind register themselves with their own file.
engine::Template KaratekaTemplate(std::string name, std::shared_ptr<GameArt> art, std::string file,
                                  std::string pointTemplate,
                                  const Settings::SnakeSettings& settings);

// Registers the characters above, each from assets/characters/<lower-case name>.json, their
// body points from `pointTemplate`, sharing `settings` (which must outlive them).
void RegisterArticulatedCharacters(engine::TemplateLibrary& library,
                                   const std::shared_ptr<GameArt>& art,
                                   const std::string& pointTemplate,
                                   const Settings::SnakeSettings& settings);

}  // namespace Reachling
