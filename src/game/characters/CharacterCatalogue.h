#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class TemplateLibrary;
}

namespace Reachling {

namespace Settings {
struct SnakeSettings;
}
class GameArt;

// The catalogue is the character list of the snake settings (`snakes`, in store order). Every
// name, the default character's too, is built from the file characters/<name in snake_case>.json.
std::string CharacterFileName(const std::string& name);

// The names in the catalogue of characters/snake_settings.json under `assetsDir`; empty (the
// fault reported) when the file does not load.
std::vector<std::string> CatalogueNames(const std::string& assetsDir);

// Registers a template for every character in the catalogue but those the library already has,
// each sharing the snake settings `settings` (which must outlive them) and taking its body
// points from the template `pointTemplate`. A file that does not load is an asset fault.
void RegisterCatalogueCharacters(engine::TemplateLibrary& library, std::shared_ptr<GameArt> art,
                                 const Settings::SnakeSettings& settings,
                                 const std::string& pointTemplate);

}  // namespace Reachling
