#pragma once

#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "game/character/SnakeSettings.h"
#include "game/characters/CharacterBehaviours.h"
#include "game/characters/CharacterLook.h"

namespace Reachling {

class GameArt;

// A catalogue character built from its file: the default character's tree with the behaviour
// the file names as its Snake component, the figure's parts (one may be the moving body) and
// the effect templates its behaviour creates. `file` names the file in the faults a broken
// part reports. `settings` and `behaviours` must outlive the characters built. `keptLook`, when
// given, is pointed at the template's own look, which it then keeps alive.
engine::Template CatalogueCharacterTemplate(
    std::string name, std::string file, std::shared_ptr<GameArt> art, Settings::CharacterLook look,
    std::string pointTemplate, const Settings::SnakeSettings& settings,
    std::shared_ptr<const CharacterBehaviours> behaviours,
    std::shared_ptr<const Settings::CharacterLook>* keptLook = nullptr);

}  // namespace Reachling
