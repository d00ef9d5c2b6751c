#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AssetFaults.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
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
    // Binds one character built from a file: sets its behaviour's authored references.
    using Bind = std::function<void(Snake& snake, const CharacterBinding& binding)>;
    struct Behaviour {
        std::function<Snake&(engine::GameObject& root)> add;
        // Reads the file's own values for this behaviour (`values`), once, when the character's
        // template is made, and returns how to bind each character built. A fault is reported
        // with the file and place, and the characters are then bound with the defaults.
        std::function<Bind(const Settings::CharacterLook& look, const std::string& file)> prepare;
    };
    using Effect = std::function<void(engine::GameObject& root, const CharacterParts& parts,
                                      const Settings::CharacterEffectLook& look)>;

    // Registers `T` (derived from Snake) under `name`; `bind(T&, binding)` sets its authored
    // references. A file naming it has no `values`.
    template <class T, class BindT>
    void Add(const std::string& name, BindT bind) {
        behaviours_[name] = Behaviour{
            Adder<T>(), [name, bind](const Settings::CharacterLook& look, const std::string& file) {
                ReportUnusedValues(look, file, name);
                return Bind([bind](Snake& snake, const CharacterBinding& binding) {
                    bind(static_cast<T&>(snake), binding);
                });
            }};
    }
    // Registers `T` with values of its own: the file's `values` object is read as the record
    // `T::Look` and handed to `T::Wire(look, binding)` for every character built.
    template <class T>
    void AddWithValues(const std::string& name) {
        behaviours_[name] =
            Behaviour{Adder<T>(), [](const Settings::CharacterLook& look, const std::string& file) {
                          auto values = std::make_shared<typename T::Look>();
                          ReadValues(look, file, *values);
                          return Bind([values](Snake& snake, const CharacterBinding& binding) {
                              static_cast<T&>(snake).Wire(*values, binding);
                          });
                      }};
    }
    void AddEffect(const std::string& name, Effect effect) { effects_[name] = std::move(effect); }

    // Null when there is none of that name.
    const Behaviour* Find(const std::string& name) const;
    const Effect* FindEffect(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    template <class T>
    static std::function<Snake&(engine::GameObject&)> Adder() {
        return [](engine::GameObject& root) -> Snake& { return root.AddComponent<T>(); };
    }
    template <class Values>
    static void ReadValues(const Settings::CharacterLook& look, const std::string& file,
                           Values& values) {
        engine::SettingsReader reader(file);
        if (!reader.ReadField(ValuesOf(look), "values", values)) {
            engine::AssetFaults::Report(reader.error());
            values = Values{};
        }
    }
    static const nlohmann::json& ValuesOf(const Settings::CharacterLook& look);
    static void ReportUnusedValues(const Settings::CharacterLook& look, const std::string& file,
                                   const std::string& name);

    std::map<std::string, Behaviour> behaviours_;
    std::map<std::string, Effect> effects_;
};

// Every behaviour and effect component the game ships, "Snake" (no behaviour of its own)
// included.
CharacterBehaviours ShippedCharacterBehaviours();

}  // namespace Reachling
