/*
 * Looks up behaviours and effects by name and registers the ones the game ships. A registration
 * stores functions that run in stages: the file's `values` are read into a record once, the
 * component is added to a character's root, and a bind step then points that component at the
 * parts whose names the record holds. The records and lambdas in the unnamed namespace supply the
 * bind step for the simpler figures, while the articulated ones wire themselves through their own
 * `Look` and `Wire`.
 */
#include "game/characters/CharacterBehaviours.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/AssetFaults.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/CharacterParts.h"
#include "game/character/Snake.h"
#include "game/characters/Accordion.h"
#include "game/characters/Ballerina.h"
#include "game/characters/Candy.h"
#include "game/characters/Chair.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/Chicken.h"
#include "game/characters/ChickenFeather.h"
#include "game/characters/ClockTower.h"
#include "game/characters/Cobra.h"
#include "game/characters/Elephant.h"
#include "game/characters/FishingRod.h"
#include "game/characters/GlassOfWater.h"
#include "game/characters/Hydrant.h"
#include "game/characters/Jetpack.h"
#include "game/characters/Karateka.h"
#include "game/characters/Lumberjack.h"
#include "game/characters/Pencil.h"
#include "game/characters/Prisoner.h"
#include "game/characters/Radio.h"
#include "game/characters/Samurai.h"
#include "game/characters/Snail.h"
#include "game/characters/Tank.h"
#include "game/characters/Tape.h"
#include "game/characters/Tree.h"
#include "game/characters/Vacuum.h"
#include "game/characters/Weasel.h"

namespace Reachling {

// The pointer leads into the map, so it must not outlive this object. Registering the same name
// again assigns over the entry it points to. FindEffect works the same way.
const CharacterBehaviours::Behaviour* CharacterBehaviours::Find(const std::string& name) const {
    auto it = behaviours_.find(name);
    return it == behaviours_.end() ? nullptr : &it->second;
}

const CharacterBehaviours::Effect* CharacterBehaviours::FindEffect(const std::string& name) const {
    auto it = effects_.find(name);
    return it == effects_.end() ? nullptr : &it->second;
}

// The fault joins the character's file, the field and the missing name. Building goes on after the
// report, so whoever stores the result must test it for null before use, as Chicken::OnGroundHit
// does.
const engine::Template* CharacterBinding::Effect(std::string_view field,
                                                 const std::string& name) const {
    auto it = effects.find(name);
    if (it == effects.end()) {
        engine::AssetFaults::Report(parts.file() + ": " + std::string(field) +
                                    ": no effect named '" + name + "'");
        return nullptr;
    }
    return it->second;
}

// Defined here because the header only forward-declares the look types, so its templates cannot
// reach their members directly.
const nlohmann::json& CharacterBehaviours::ValuesOf(const Settings::CharacterLook& look) {
    return look.values.json;
}

const nlohmann::json& CharacterBehaviours::ValuesOf(const Settings::CharacterEffectLook& look) {
    return look.values.json;
}

// An effect named `Puff` gives `effects.Puff.values`, so a fault points to the effect by name and
// not by its place in the list.
std::string CharacterBehaviours::ValuesField(const Settings::CharacterEffectLook& look) {
    return "effects." + look.name + ".values";
}

void CharacterBehaviours::ReportUnusedValues(const Settings::CharacterLook& look,
                                             const std::string& file, const std::string& name) {
    // `json` starts as an empty object, so a file without `values` passes, as does one with `{}`.
    // A report does not stop the character: Add still returns its bind that does nothing.
    if (!look.values.json.empty()) {
        engine::AssetFaults::Report(file + ": values: the " + name +
                                    " behaviour has no values of its own");
    }
}

// Names come in the map's sorted order, not the order of registration: of the shipped set,
// Accordion is followed by Ballerina.
std::vector<std::string> CharacterBehaviours::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, behaviour] : behaviours_) {
        names.push_back(name);
    }
    return names;
}

namespace {

// The parts a behaviour drives, each named by its file's `values`; a name left out, or naming
// no part of the file, is a fault of the file.
struct PairParts {
    std::string skeleton;

    template <class V>
    void VisitFields(V& v) {
        v.Require("skeleton", skeleton);
    }
};

// Reading is all or nothing: when `feather` is missing, ReadValues reports it and puts back a
// default record, so a `skeleton` the file did give is lost with it.
struct ChickenParts {
    std::string skeleton;
    std::string feather;

    template <class V>
    void VisitFields(V& v) {
        v.Require("skeleton", skeleton);
        v.Require("feather", feather);
    }
};

struct SamuraiParts {
    std::string skeleton;
    std::string armPivot;

    template <class V>
    void VisitFields(V& v) {
        v.Require("skeleton", skeleton);
        v.Require("armPivot", armPivot);
    }
};

struct HydrantParts {
    std::string skeleton;
    std::string bodyFollow;
    std::string tailFollow;

    template <class V>
    void VisitFields(V& v) {
        v.Require("skeleton", skeleton);
        v.Require("bodyFollow", bodyFollow);
        v.Require("tailFollow", tailFollow);
    }
};

struct FishingRodParts {
    std::string crank;
    std::string worm;

    template <class V>
    void VisitFields(V& v) {
        v.Require("crank", crank);
        v.Require("worm", worm);
    }
};

struct JetpackParts {
    std::string jetpack;
    std::string man;
    std::string exhaust;
    std::string blastSpot;

    template <class V>
    void VisitFields(V& v) {
        v.Require("jetpack", jetpack);
        v.Require("man", man);
        v.Require("exhaust", exhaust);
        v.Require("blastSpot", blastSpot);
    }
};

// The animation names come from the top level of the character's file and only the skeleton's name
// from `values`. The field text is fixed to `values.skeleton`, so a record used with this must
// call its field `skeleton` for faults to point to the right place.
void BindPair(SkeletonPair& pair, const std::string& skeleton, const CharacterBinding& binding) {
    pair.idle = binding.look.idle;
    pair.extending = binding.look.extending;
    pair.skeleton = binding.parts.Skeleton("values.skeleton", skeleton);
}

// For a `T` derived from Snake that has a `pair` member and needs no other part bound. A figure
// with further parts calls BindPair from its own lambda instead, as Chicken and Samurai do.
template <class T>
void AddPairCharacter(CharacterBehaviours& behaviours, const std::string& name) {
    behaviours.AddWithValues<T, PairParts>(
        name, [](T& snake, const PairParts& parts, const CharacterBinding& binding) {
            BindPair(snake.pair, parts.skeleton, binding);
        });
}

void RegisterSimpleBehaviours(CharacterBehaviours& behaviours) {
    // "Snake" is also the default of CharacterLook::behaviour, so a file that names no behaviour
    // needs this entry.
    behaviours.Add<Snake>("Snake");
    AddPairCharacter<ClockTower>(behaviours, "ClockTower");
    AddPairCharacter<GlassOfWater>(behaviours, "GlassOfWater");
    AddPairCharacter<Radio>(behaviours, "Radio");
    AddPairCharacter<Elephant>(behaviours, "Elephant");
    AddPairCharacter<Vacuum>(behaviours, "Vacuum");
    behaviours.Add<Weasel>("Weasel");
    behaviours.Add<Candy>("Candy");
    behaviours.Add<Chair>("Chair");
    behaviours.Add<Pencil>("Pencil");
    behaviours.Add<Snail>("Snail");
    behaviours.Add<Accordion>("Accordion");
    behaviours.Add<Cobra>("Cobra");
    behaviours.AddWithValues<Chicken, ChickenParts>(
        "Chicken",
        [](Chicken& chicken, const ChickenParts& parts, const CharacterBinding& binding) {
            BindPair(chicken.pair, parts.skeleton, binding);
            // With no such effect the prefab is null, and the chicken then lands without feathers.
            chicken.chickenFeatherPrefab = binding.Effect("values.feather", parts.feather);
        });
    behaviours.AddWithValues<Samurai, SamuraiParts>(
        "Samurai",
        [](Samurai& samurai, const SamuraiParts& parts, const CharacterBinding& binding) {
            BindPair(samurai.pair, parts.skeleton, binding);
            samurai.armPivot = binding.parts.Transform("values.armPivot", parts.armPivot);
        });
    // This bind and the two after it use no SkeletonPair, so they do not pass on the file's `idle`
    // and `extending` names.
    behaviours.AddWithValues<Hydrant, HydrantParts>(
        "Hydrant",
        [](Hydrant& hydrant, const HydrantParts& parts, const CharacterBinding& binding) {
            hydrant.skeleton = binding.parts.Skeleton("values.skeleton", parts.skeleton);
            hydrant.bodyFollow = binding.parts.Transform("values.bodyFollow", parts.bodyFollow);
            hydrant.tailFollow = binding.parts.Transform("values.tailFollow", parts.tailFollow);
        });
    behaviours.AddWithValues<FishingRod, FishingRodParts>(
        "FishingRod",
        [](FishingRod& rod, const FishingRodParts& parts, const CharacterBinding& binding) {
            rod.crank = binding.parts.Skeleton("values.crank", parts.crank);
            rod.worm = binding.parts.Skeleton("values.worm", parts.worm);
        });
    behaviours.AddWithValues<Jetpack, JetpackParts>(
        "Jetpack", [](Jetpack& pilot, const JetpackParts& parts, const CharacterBinding& binding) {
            pilot.jetpack = binding.parts.Transform("values.jetpack", parts.jetpack);
            // The sprite has no name of its own in `values`; it is found through the jetpack part,
            // so without that part the search is skipped.
            if (pilot.jetpack) {
                pilot.jetpackSprite =
                    pilot.jetpack->gameObject().GetComponentInChildren<engine::SpriteRenderer>(
                        true);
            }
            pilot.man = binding.parts.Skeleton("values.man", parts.man);
            pilot.exhaust = binding.parts.Skeleton("values.exhaust", parts.exhaust);
            pilot.blastSpot = binding.parts.Skeleton("values.blastSpot", parts.blastSpot);
        });
    // An effect has no separate add step as a behaviour has, so this lambda both adds the
    // component and binds it. PairParts is reused just for its single `skeleton` name.
    behaviours.AddEffect<PairParts>(
        "ChickenFeather", [](engine::GameObject& root, const CharacterParts& parts,
                             const Settings::CharacterEffectLook& look, const PairParts& values) {
            auto& feather = root.AddComponent<ChickenFeather>();
            // The file's `animation` replaces the name the component starts with.
            feather.fallContact = look.animation;
            feather.skeleton =
                parts.Skeleton("effects." + look.name + ".values.skeleton", values.skeleton);
        });
}

// The figures that ride, drag or grow along their body, each with values of its own.
void RegisterArticulatedBehaviours(CharacterBehaviours& behaviours) {
    // Each type here must have a `Look` record and a `Wire(look, binding)` method, or its line
    // does not compile.
    behaviours.AddWithValues<Karateka>("Karateka");
    behaviours.AddWithValues<Ballerina>("Ballerina");
    behaviours.AddWithValues<Lumberjack>("Lumberjack");
    behaviours.AddWithValues<Prisoner>("Prisoner");
    behaviours.AddWithValues<Tank>("Tank");
    behaviours.AddWithValues<Tape>("Tape");
    behaviours.AddWithValues<Tree>("Tree");
}

}  // namespace

// Builds a new registry on each call. The names registered are the ones character files use, so
// renaming one breaks the files that mention it, and registering a name twice silently keeps the
// later entry.
CharacterBehaviours ShippedCharacterBehaviours() {
    CharacterBehaviours behaviours;
    RegisterSimpleBehaviours(behaviours);
    RegisterArticulatedBehaviours(behaviours);
    return behaviours;
}

}  // namespace Reachling
