#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/character/CharacterPartLook.h"
#include "game/character/CharacterParts.h"
#include "game/character/DefaultCharacterLook.h"
#include "game/character/DefaultCharacterTemplate.h"
#include "game/core/GameArt.h"

namespace Reachling {

namespace Settings {

// A character's file in assets/characters: the default body's look, the parts its behaviour
// animates (one of them may be the piece that travels along the fallen body) and the
// behaviour's own values, which name parts.
template <class BehaviourLook>
struct CharacterFile {
    DefaultCharacterLook look;
    std::string movingBody;
    std::vector<CharacterPartLook> parts;
    BehaviourLook behaviour;

    template <class V>
    void VisitFields(V& v) {
        v("look", look);
        v("movingBody", movingBody);
        v("parts", parts);
        v("behaviour", behaviour);
    }
};

}  // namespace Settings

// Builds `parts` under the character `root` in list order and sets the renderer's moving body
// to the part named `movingBody` (none when empty). Faults name `file`.
CharacterParts BuildCharacterParts(engine::Engine& engine, engine::GameObject& root, GameArt& art,
                                   const std::string& file, const std::string& movingBody,
                                   const std::vector<Settings::CharacterPartLook>& parts);

// A character whose component is `Behaviour` (derived from Snake, with a nested `Look` record
// and `Wire(const Look&, const CharacterParts&)` taking its authored references from the
// parts), built from assets/`file`. The file is read once, here.
template <class Behaviour>
engine::Template CharacterTemplate(std::string name, std::shared_ptr<GameArt> art, std::string file,
                                   std::string pointTemplate,
                                   const Settings::SnakeSettings& settings) {
    using File = Settings::CharacterFile<typename Behaviour::Look>;
    auto record = std::make_shared<File>(art->LoadSettings<File>(file));
    const Settings::SnakeSettings* shared = &settings;
    return {name, [=](engine::Engine& engine, engine::Transform* parent) -> engine::GameObject& {
                Behaviour* behaviour = nullptr;
                engine::GameObject& root =
                    BuildCharacterBody(engine, parent, name, *art, record->look, pointTemplate,
                                       *shared, [&behaviour](engine::GameObject& object) -> Snake& {
                                           behaviour = &object.AddComponent<Behaviour>();
                                           return *behaviour;
                                       });
                CharacterParts parts = BuildCharacterParts(engine, root, *art, file,
                                                           record->movingBody, record->parts);
                behaviour->Wire(record->behaviour, parts);
                return root;
            }};
}

}  // namespace Reachling
