#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace Reachling {

namespace Settings {
struct CharacterEffectLook;
struct CharacterLook;
}  // namespace Settings
class CharacterParts;
class Snake;

// What a behaviour takes its authored references from: the character's named parts, its file
// and the templates of its effects.
struct CharacterBinding {
    const CharacterParts& parts;
    const Settings::CharacterLook& look;
    const std::map<std::string, const engine::Template*>& effects;

    // The effect's template; null, reported as a fault of the file, when there is none.
    const engine::Template* Effect(const std::string& name) const;
};

// The behaviours a character file may name, each as the function that adds its component to a
// character's root, and the effect components its effects may carry. Adding happens first,
// before the figure is built; binding afterwards takes the authored references from the parts.
class CharacterBehaviours {
public:
    struct Behaviour {
        std::function<Snake&(engine::GameObject& root)> add;
        std::function<void(Snake& snake, const CharacterBinding& binding)> bind;
    };
    using Effect = std::function<void(engine::GameObject& root, const CharacterParts& parts,
                                      const Settings::CharacterEffectLook& look)>;

    // Registers `T` (derived from Snake) under `name`; `bind` sets its authored references.
    template <class T, class Bind>
    void Add(const std::string& name, Bind bind) {
        behaviours_[name] =
            Behaviour{[](engine::GameObject& root) -> Snake& { return root.AddComponent<T>(); },
                      [bind](Snake& snake, const CharacterBinding& binding) {
                          bind(static_cast<T&>(snake), binding);
                      }};
    }
    void AddEffect(const std::string& name, Effect effect) { effects_[name] = std::move(effect); }

    // Null when there is none of that name.
    const Behaviour* Find(const std::string& name) const;
    const Effect* FindEffect(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Behaviour> behaviours_;
    std::map<std::string, Effect> effects_;
};

// Every behaviour and effect component the game ships, "Snake" (no behaviour of its own)
// included.
CharacterBehaviours ShippedCharacterBehaviours();

}  // namespace Reachling
