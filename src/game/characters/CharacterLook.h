#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/character/CharacterPartLook.h"
#include "game/character/DefaultCharacterLook.h"
#include "game/core/SpriteLook.h"

namespace engine {
class SettingsReader;
}

namespace Reachling::Settings {

// A behaviour's own authored values (an object), kept as written: the behaviour named in the
// same file reads them into its record when the character's template is made.
struct BehaviourValues {
    nlohmann::json json = nlohmann::json::object();
};

bool ReadSetting(const nlohmann::json& json, BehaviourValues& values,
                 engine::SettingsReader& reader);

// A template a character creates and destroys itself (feathers, splashes): its parts under a
// root carrying the named effect component.
struct CharacterEffectLook {
    std::string name;
    std::string component;
    // The animation the effect plays once when shown.
    std::string animation;
    std::vector<CharacterPartLook> parts;
    // Values of the effect component's own (the parts it drives by name).
    BehaviourValues values;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("component", component);
        v("animation", animation);
        v("parts", parts);
        v("values", values);
    }
};

// A playable character as data: which behaviour it has, the default character's body line and
// face, and the figure and effects its behaviour animates.
struct CharacterLook {
    // A behaviour registered in CharacterBehaviours; "Snake" for a character with its own look
    // only.
    std::string behaviour = "Snake";
    DefaultCharacterLook look;
    // The part that travels along the fallen body; none when empty.
    std::string movingBody;
    // The names of the figure's resting and rising animations.
    std::string idle = "Idle";
    std::string extending = "Stretching";
    std::vector<CharacterPartLook> parts;
    std::vector<CharacterEffectLook> effects;
    // Values of the behaviour's own (timings, turns, the parts it drives by name); only for a
    // behaviour that has them.
    BehaviourValues values;

    template <class V>
    void VisitFields(V& v) {
        v("behaviour", behaviour);
        v("look", look);
        v("movingBody", movingBody);
        v("idle", idle);
        v("extending", extending);
        v("parts", parts);
        v("effects", effects);
        v("values", values);
    }
};

}  // namespace Reachling::Settings
