/*
 * Turns the catalogue's names into file names, loads each character's file and adds a template for
 * it to the library. RegisterCatalogueCharacters ties the steps together: one set of behaviours
 * and one GameArt serve all the templates it adds, and the looks are kept in the engine's
 * CatalogueLooks module.
 */
#include "game/characters/CharacterCatalogue.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/core/Template.h"
#include "game/character/SnakeSettings.h"
#include "game/characters/CatalogueCharacterTemplate.h"
#include "game/characters/CatalogueLooks.h"
#include "game/characters/CharacterBehaviours.h"
#include "game/characters/CharacterLook.h"
#include "game/core/GameArt.h"

namespace Reachling {

std::string CharacterFileName(const std::string& name) {
    std::string file = "characters/";
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // `ClockTower` gives `characters/clock_tower.json`; the `i > 0` test keeps a leading
        // underscore out.
        if (std::isupper(c) && i > 0) {
            file += '_';
        }
        file += static_cast<char>(std::tolower(c));
    }
    return file + ".json";
}

std::vector<std::string> CatalogueNames(const std::string& assetsDir) {
    Settings::SnakeSettings settings;
    engine::LoadSettings(assetsDir + "/characters/snake_settings.json", settings);
    std::vector<std::string> names;
    for (const engine::TemplateRef& entry : settings.snakes) {
        names.push_back(entry.name);
    }
    return names;
}

void RegisterCatalogueCharacters(engine::TemplateLibrary& library, std::shared_ptr<GameArt> art,
                                 const Settings::SnakeSettings& settings,
                                 const std::string& pointTemplate) {
    auto behaviours = std::make_shared<const CharacterBehaviours>(ShippedCharacterBehaviours());
    auto& kept = engine::Engine::Current().Module<CatalogueLooks>();
    kept.art = art;
    for (const std::string& name : CatalogueNames(art->assetsDir())) {
        // Skipped before its file is read, so a character the library already has gets no entry in
        // `kept.looks` here.
        if (library.Find(name)) {
            continue;
        }
        // Faults found while building name the file as the settings reader does.
        std::string file = art->Path(CharacterFileName(name));
        Settings::CharacterLook look;
        if (!engine::LoadSettings(file, look)) {
            continue;
        }
        // `kept.looks[name]` creates the entry, so it is reached only after a successful load; a
        // failed file leaves none behind.
        library.Add(CatalogueCharacterTemplate(name, file, art, std::move(look), pointTemplate,
                                               settings, behaviours, &kept.looks[name]));
    }
}

}  // namespace Reachling
