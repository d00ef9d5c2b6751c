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

    // The template of the effect named `name`, the value of the file's `field`; null, reported
    // as a fault of the file, when there is none.
    const engine::Template* Effect(std::string_view field, const std::string& name) const;
};

// The behaviours a character file may name, each as the function that adds its component to a
// character's root, and the effect components its effects may carry. Adding happens first,
// before the figure is built; binding afterwards takes the authored references from the parts.
// A behaviour or effect that drives parts finds them by the names its file gives in `values`,
// read into the behaviour's own record once, when the character's template is made.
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
    // Sets up one effect built from a file: adds its component to `root`.
    using EffectBind = std::function<void(engine::GameObject& root, const CharacterParts& parts,
                                          const Settings::CharacterEffectLook& look)>;
    // Reads the effect's own values, once, and returns how to set up each effect built.
    using Effect = std::function<EffectBind(const Settings::CharacterEffectLook& look,
                                            const std::string& file)>;

    // Registers `T` (derived from Snake) under `name`, a behaviour with no values of its own: a
    // file naming it has no `values`.
    template <class T>
    void Add(const std::string& name) {
        behaviours_[name] = Behaviour{
            Adder<T>(), [name](const Settings::CharacterLook& look, const std::string& file) {
                ReportUnusedValues(look, file, name);
                return Bind([](Snake&, const CharacterBinding&) {});
            }};
    }
    // Registers `T` with values of its own: the file's `values` object is read as the record
    // `Values` and handed to `wire(T&, values, binding)` for every character built.
    template <class T, class Values, class WireT>
    void AddWithValues(const std::string& name, WireT wire) {
        behaviours_[name] = Behaviour{
            Adder<T>(), [wire](const Settings::CharacterLook& look, const std::string& file) {
                auto values = std::make_shared<Values>();
                ReadValues(ValuesOf(look), file, "values", *values);
                return Bind([values, wire](Snake& snake, const CharacterBinding& binding) {
                    wire(static_cast<T&>(snake), *values, binding);
                });
            }};
    }
    // As above, with the record `T::Look` handed to `T::Wire(look, binding)`.
    template <class T>
    void AddWithValues(const std::string& name) {
        AddWithValues<T, typename T::Look>(
            name, [](T& snake, const typename T::Look& look, const CharacterBinding& binding) {
                snake.Wire(look, binding);
            });
    }
    // Registers the effect component `name`: the effect's `values` are read as the record
    // `Values` and `setUp(root, parts, look, values)` adds the component to each effect built.
    template <class Values, class SetUpT>
    void AddEffect(const std::string& name, SetUpT setUp) {
        effects_[name] = [setUp](const Settings::CharacterEffectLook& look,
                                 const std::string& file) {
            auto values = std::make_shared<Values>();
            ReadValues(ValuesOf(look), file, ValuesField(look), *values);
            return EffectBind([values, setUp](engine::GameObject& root, const CharacterParts& parts,
                                              const Settings::CharacterEffectLook& effect) {
                setUp(root, parts, effect, *values);
            });
        };
    }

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
    static void ReadValues(const nlohmann::json& json, const std::string& file,
                           const std::string& field, Values& values) {
        engine::SettingsReader reader(file);
        if (!reader.ReadField(json, field, values)) {
            engine::AssetFaults::Report(reader.error());
            values = Values{};
        }
    }
    static const nlohmann::json& ValuesOf(const Settings::CharacterLook& look);
    static const nlohmann::json& ValuesOf(const Settings::CharacterEffectLook& look);
    // Where an effect's values are in its character's file.
    static std::string ValuesField(const Settings::CharacterEffectLook& look);
    static void ReportUnusedValues(const Settings::CharacterLook& look, const std::string& file,
                                   const std::string& name);

    std::map<std::string, Behaviour> behaviours_;
    std::map<std::string, Effect> effects_;
};

// Every behaviour and effect component the game ships, "Snake" (no behaviour of its own)
// included.
CharacterBehaviours ShippedCharacterBehaviours();

}  // namespace Reachling
