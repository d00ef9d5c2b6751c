/*
 * Turns a character's description into a template that can build that character repeatedly. Names
 * of behaviours and effect components are resolved while the template is made, so a bad name is
 * reported then. The results go into a shared CatalogueBuild, which the returned template keeps
 * alive. Each use of the template then builds the body, adds the parts and binds the behaviour, in
 * that order.
 */
#include "game/characters/CatalogueCharacterTemplate.h"

#include <map>
#include <vector>

#include "engine/core/AssetFaults.h"
#include "engine/core/Engine.h"
#include "game/character/CharacterParts.h"
#include "game/character/DefaultCharacterTemplate.h"
#include "game/character/Snake.h"
#include "game/core/GameArt.h"

namespace Reachling {

using engine::Engine;
using engine::GameObject;
using engine::Transform;

namespace {

// Must stay at one address once filled, because effectsByName points into effects and the look
// handed out through keptLook lies inside it. That is why it is held by shared_ptr and not copied.
struct CatalogueBuild {
    std::string name;
    std::string file;
    std::shared_ptr<GameArt> art;
    Settings::CharacterLook look;
    std::string pointTemplate;
    // Not owned: the settings have to outlive each template made from them.
    const Settings::SnakeSettings* settings;
    std::shared_ptr<const CharacterBehaviours> behaviours;
    // Binds each character built; empty when the file names no known behaviour.
    CharacterBehaviours::Bind bind;
    // One template per effect, made once with the character's template. They do not hold the
    // build, so it is freed with the character's template.
    std::vector<engine::Template> effects;
    std::map<std::string, const engine::Template*> effectsByName;
};

// The component is looked up here and not on each spawn, so an unknown name is reported even if
// the effect is never shown. A character "A" with an effect "B" gives the template name "A/B".
engine::Template EffectTemplate(const CatalogueBuild& build,
                                const Settings::CharacterEffectLook& effect) {
    std::string name = build.name + "/" + effect.name;
    CharacterBehaviours::EffectBind setUp;
    if (const auto* component = build.behaviours->FindEffect(effect.component)) {
        setUp = (*component)(effect, build.file);
    } else {
        engine::AssetFaults::Report(build.file + ": effects." + effect.name +
                                    ".component: no effect component named '" + effect.component +
                                    "'");
    }
    return {name,
            [file = build.file, art = build.art, effect, name, setUp](
                Engine& engine, Transform* parent) -> GameObject& {
                GameObject& root = engine.CreateObject(name, parent);
                CharacterParts parts =
                    BuildCharacterParts(engine, root, *art, file, {}, effect.parts);
                // Empty when the component name was unknown; the effect then consists of its parts
                // alone.
                if (setUp) {
                    setUp(root, parts, effect);
                }
                return root;
            }};
}

GameObject& BuildCatalogueCharacter(const CatalogueBuild& build, Engine& engine,
                                    Transform* parent) {
    const CharacterBehaviours::Behaviour* behaviour = build.behaviours->Find(build.look.behaviour);
    // An unknown behaviour was reported when the template was made; the character still builds,
    // as a plain one, so the run reaches the end of its frame and stops with that line.
    SnakeMaker plain = [](GameObject& object) -> Snake& { return object.AddComponent<Snake>(); };
    GameObject& root = BuildCharacterBody(engine, parent, build.name, *build.art, build.look.look,
                                          build.pointTemplate, *build.settings,
                                          behaviour ? behaviour->add : plain);
    CharacterParts parts = BuildCharacterParts(engine, root, *build.art, build.file,
                                               build.look.movingBody, build.look.parts);
    // Runs last because it needs the finished parts and the Snake component that the maker given
    // to BuildCharacterBody adds.
    if (build.bind) {
        build.bind(*root.GetComponent<Snake>(),
                   CharacterBinding{parts, build.look, build.effectsByName});
    }
    return root;
}

}  // namespace

engine::Template CatalogueCharacterTemplate(
    std::string name, std::string file, std::shared_ptr<GameArt> art, Settings::CharacterLook look,
    std::string pointTemplate, const Settings::SnakeSettings& settings,
    std::shared_ptr<const CharacterBehaviours> behaviours,
    std::shared_ptr<const Settings::CharacterLook>* keptLook) {
    const CharacterBehaviours::Behaviour* behaviour = behaviours->Find(look.behaviour);
    CharacterBehaviours::Bind bind;
    if (behaviour) {
        // Has to come before look and file are moved into the build below.
        bind = behaviour->prepare(look, file);
    } else {
        std::string known;
        for (const std::string& each : behaviours->Names()) {
            // The separator is left out before the first name, giving a list such as "x, y, z".
            known += (known.empty() ? "" : ", ") + each;
        }
        engine::AssetFaults::Report(file + ": behaviour: no behaviour named '" + look.behaviour +
                                    "' (known: " + known + ")");
    }
    // The name is copied while the other arguments are moved, because the returned template uses
    // it again at the end.
    auto build = std::make_shared<CatalogueBuild>(CatalogueBuild{name,
                                                                 std::move(file),
                                                                 std::move(art),
                                                                 std::move(look),
                                                                 std::move(pointTemplate),
                                                                 &settings,
                                                                 std::move(behaviours),
                                                                 std::move(bind),
                                                                 {},
                                                                 {}});
    // Reserving the full count keeps push_back from moving the templates, whose addresses are
    // stored in effectsByName as they are added.
    build->effects.reserve(build->look.effects.size());
    for (const Settings::CharacterEffectLook& effect : build->look.effects) {
        build->effects.push_back(EffectTemplate(*build, effect));
        // If two effects share a name, the later one is found under it.
        build->effectsByName[effect.name] = &build->effects.back();
    }
    // The pointer handed out shares ownership of the whole build, so the look stays valid even
    // after the template itself is gone.
    if (keptLook) {
        *keptLook = std::shared_ptr<const Settings::CharacterLook>(build, &build->look);
    }
    // Capturing the shared pointer by value keeps the build alive for as long as a copy of this
    // template exists.
    return {name, [build](Engine& engine, Transform* parent) -> GameObject& {
                return BuildCatalogueCharacter(*build, engine, parent);
            }};
}

}  // namespace Reachling
