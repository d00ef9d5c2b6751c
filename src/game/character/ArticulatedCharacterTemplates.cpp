#include "game/character/ArticulatedCharacterTemplates.h"

#include "game/character/CharacterTemplate.h"
#include "game/character/Karateka.h"

namespace Reachling {

engine::Template KaratekaTemplate(std::string name, std::shared_ptr<GameArt> art, std::string file,
                                  std::string pointTemplate,
                                  const Settings::SnakeSettings& settings) {
    return CharacterTemplate<Karateka>(std::move(name), std::move(art), std::move(file),
                                       std::move(pointTemplate), settings);
}

void RegisterArticulatedCharacters(engine::TemplateLibrary& library,
                                   const std::shared_ptr<GameArt>& art,
                                   const std::string& pointTemplate,
                                   const Settings::SnakeSettings& settings) {
    library.Add(KaratekaTemplate(CharacterNames::kKarateka, art, "characters/karateka.json",
                                 pointTemplate, settings));
}

}  // namespace Reachling
