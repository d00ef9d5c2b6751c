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

const CharacterBehaviours::Behaviour* CharacterBehaviours::Find(const std::string& name) const {
    auto it = behaviours_.find(name);
    return it == behaviours_.end() ? nullptr : &it->second;
}

const CharacterBehaviours::Effect* CharacterBehaviours::FindEffect(const std::string& name) const {
    auto it = effects_.find(name);
    return it == effects_.end() ? nullptr : &it->second;
}

const engine::Template* CharacterBinding::Effect(const std::string& name) const {
    auto it = effects.find(name);
    if (it == effects.end()) {
        engine::AssetFaults::Report(parts.file() + ": effects: no effect named '" + name +
                                    "', which the " + look.behaviour + " behaviour needs");
        return nullptr;
    }
    return it->second;
}

const nlohmann::json& CharacterBehaviours::ValuesOf(const Settings::CharacterLook& look) {
    return look.values.json;
}

void CharacterBehaviours::ReportUnusedValues(const Settings::CharacterLook& look,
                                             const std::string& file, const std::string& name) {
    if (!look.values.json.empty()) {
        engine::AssetFaults::Report(file + ": values: the " + name +
                                    " behaviour has no values of its own");
    }
}

std::vector<std::string> CharacterBehaviours::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, behaviour] : behaviours_) {
        names.push_back(name);
    }
    return names;
}

namespace {

void BindPair(SkeletonPair& pair, const CharacterBinding& binding) {
    pair.idle = binding.look.idle;
    pair.extending = binding.look.extending;
    pair.skeleton = binding.parts.Skeleton("skeleton", "skeleton");
}

template <class T>
void AddPairCharacter(CharacterBehaviours& behaviours, const std::string& name) {
    behaviours.Add<T>(
        name, [](T& snake, const CharacterBinding& binding) { BindPair(snake.pair, binding); });
}

template <class T>
void AddPlainCharacter(CharacterBehaviours& behaviours, const std::string& name) {
    behaviours.Add<T>(name, [](T&, const CharacterBinding&) {});
}

void RegisterSimpleBehaviours(CharacterBehaviours& behaviours) {
    AddPlainCharacter<Snake>(behaviours, "Snake");
    AddPairCharacter<ClockTower>(behaviours, "ClockTower");
    AddPairCharacter<GlassOfWater>(behaviours, "GlassOfWater");
    AddPairCharacter<Radio>(behaviours, "Radio");
    AddPairCharacter<Elephant>(behaviours, "Elephant");
    AddPairCharacter<Vacuum>(behaviours, "Vacuum");
    AddPlainCharacter<Weasel>(behaviours, "Weasel");
    AddPlainCharacter<Candy>(behaviours, "Candy");
    AddPlainCharacter<Chair>(behaviours, "Chair");
    AddPlainCharacter<Pencil>(behaviours, "Pencil");
    AddPlainCharacter<Snail>(behaviours, "Snail");
    AddPlainCharacter<Accordion>(behaviours, "Accordion");
    AddPlainCharacter<Cobra>(behaviours, "Cobra");
    behaviours.Add<Chicken>("Chicken", [](Chicken& chicken, const CharacterBinding& binding) {
        BindPair(chicken.pair, binding);
        chicken.chickenFeatherPrefab = binding.Effect("feather");
    });
    behaviours.Add<Samurai>("Samurai", [](Samurai& samurai, const CharacterBinding& binding) {
        BindPair(samurai.pair, binding);
        samurai.armPivot = binding.parts.Transform("armPivot", "armPivot");
    });
    behaviours.Add<Hydrant>("Hydrant", [](Hydrant& hydrant, const CharacterBinding& binding) {
        hydrant.skeleton = binding.parts.Skeleton("skeleton", "skeleton");
        hydrant.bodyFollow = binding.parts.Transform("bodyFollow", "bodyFollow");
        hydrant.tailFollow = binding.parts.Transform("tailFollow", "tailFollow");
    });
    behaviours.Add<FishingRod>("FishingRod", [](FishingRod& rod, const CharacterBinding& binding) {
        rod.crank = binding.parts.Skeleton("crank", "crank");
        rod.worm = binding.parts.Skeleton("worm", "worm");
    });
    behaviours.Add<Jetpack>("Jetpack", [](Jetpack& pilot, const CharacterBinding& binding) {
        pilot.jetpack = binding.parts.Transform("jetpack", "jetpack");
        if (pilot.jetpack) {
            pilot.jetpackSprite =
                pilot.jetpack->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
        }
        pilot.man = binding.parts.Skeleton("man", "man");
        pilot.exhaust = binding.parts.Skeleton("exhaust", "exhaust");
        pilot.blastSpot = binding.parts.Skeleton("blastSpot", "blastSpot");
    });
    behaviours.AddEffect("ChickenFeather", [](engine::GameObject& root, const CharacterParts& parts,
                                              const Settings::CharacterEffectLook& look) {
        auto& feather = root.AddComponent<ChickenFeather>();
        feather.fallContact = look.animation;
        feather.skeleton = parts.Skeleton("skeleton", "skeleton");
    });
}

// The figures that ride, drag or grow along their body, each with values of its own.
void RegisterArticulatedBehaviours(CharacterBehaviours& behaviours) {
    behaviours.AddWithValues<Karateka>("Karateka");
    behaviours.AddWithValues<Ballerina>("Ballerina");
    behaviours.AddWithValues<Lumberjack>("Lumberjack");
    behaviours.AddWithValues<Prisoner>("Prisoner");
    behaviours.AddWithValues<Tank>("Tank");
    behaviours.AddWithValues<Tape>("Tape");
    behaviours.AddWithValues<Tree>("Tree");
}

}  // namespace

CharacterBehaviours ShippedCharacterBehaviours() {
    CharacterBehaviours behaviours;
    RegisterSimpleBehaviours(behaviours);
    RegisterArticulatedBehaviours(behaviours);
    return behaviours;
}

}  // namespace Reachling
