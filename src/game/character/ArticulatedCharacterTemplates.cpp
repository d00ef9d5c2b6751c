/*
 * Registers the templates of six characters, pairing a name and a file with the behaviour class
 * that animates the character. The class given to CharacterTemplate also decides how the file's
 * behaviour section is read, through its nested Look, so class and file must match. Files are read
 * while registering, not when a character is first created.
 */
#include "game/character/ArticulatedCharacterTemplates.h"

#include "game/character/CharacterTemplate.h"
#include "game/character/Karateka.h"
#include "game/character/Lumberjack.h"
#include "game/character/Prisoner.h"
#include "game/character/Tank.h"
#include "game/character/Tape.h"
#include "game/character/Tree.h"

namespace Reachling {

// Fixes the behaviour to Karateka and leaves name and file open. The strings and art are taken by
// value and moved on, but `settings` ends up as a plain pointer inside the template, so it must
// outlive the template.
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
    // The templates share ownership of `art`, since a copy of the pointer goes into each call.
    library.Add(KaratekaTemplate(CharacterNames::kKarateka, art, "characters/karateka.json",
                                 pointTemplate, settings));
    library.Add(CharacterTemplate<Lumberjack>(
        CharacterNames::kLumberjack, art, "characters/lumberjack.json", pointTemplate, settings));
    library.Add(CharacterTemplate<Prisoner>(CharacterNames::kPrisoner, art,
                                            "characters/prisoner.json", pointTemplate, settings));
    library.Add(CharacterTemplate<Tank>(CharacterNames::kTank, art, "characters/tank.json",
                                        pointTemplate, settings));
    library.Add(CharacterTemplate<Tape>(CharacterNames::kTape, art, "characters/tape.json",
                                        pointTemplate, settings));
    library.Add(CharacterTemplate<Tree>(CharacterNames::kTree, art, "characters/tree.json",
                                        pointTemplate, settings));
}

}  // namespace Reachling
