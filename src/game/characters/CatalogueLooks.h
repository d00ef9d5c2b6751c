#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Reachling {

namespace Settings {
struct CharacterLook;
}
class GameArt;

// What registering the catalogue's characters read, kept for the engine's other users of the
// same files: the store's figures take each character's look from here instead of reading its
// file again, and draw with the templates' art, so both share every texture.
struct CatalogueLooks {
    std::shared_ptr<GameArt> art;
    // By character name; only characters whose file loaded.
    std::map<std::string, std::shared_ptr<const Settings::CharacterLook>, std::less<>> looks;

    const Settings::CharacterLook* Find(const std::string& name) const {
        auto found = looks.find(name);
        return found == looks.end() ? nullptr : found->second.get();
    }
};

}  // namespace Reachling
