/*
 * Fills the template library with what levels and scenes later instantiate by name. Each template
 * is made from a look record read through one shared art object, and the physics layers get their
 * names before the first template is added. The ground record is read once and serves the moving
 * target's base, the ground strip and the backdrop. An engine must be current, because both the
 * physics layers and the character settings are reached through it.
 */
#include "game/setup/GameTemplates.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "game/character/DefaultCharacterTemplate.h"
#include "game/characters/CharacterCatalogue.h"
#include "game/core/GameArt.h"
#include "game/levels/BackgroundTemplates.h"
#include "game/levels/BossTemplate.h"
#include "game/levels/FinishFlagTemplate.h"
#include "game/levels/GroundTemplates.h"
#include "game/setup/GameSettings.h"
#include "game/setup/PhysicsLayerSettings.h"
#include "game/targets/TargetTemplates.h"

namespace Reachling {

namespace {

void NamePhysicsLayers(const Settings::PhysicsLayerSettings& settings) {
    engine::LayerNames& names =
        engine::Engine::Current().Module<engine::PhysicsWorld2D>().layerNames();
    for (const Settings::PhysicsLayerName& entry : settings.layers) {
        // A refused layer number, such as 32, is logged and skipped; the entries after it are
        // still applied.
        if (!names.SetName(entry.layer, entry.name)) {
            engine::Log::Error("physics_layers.json: layer " + std::to_string(entry.layer) +
                               " is not an engine layer (0 to 31)");
        }
    }
}

void RegisterTargets(engine::TemplateLibrary& library, const std::shared_ptr<GameArt>& art,
                     const Settings::GroundLook& ground) {
    auto look = art->LoadSettings<Settings::TargetLook>("targets/targets.json");
    const std::pair<TargetSize, const char*> templates[] = {
        {TargetSize::Small, TemplateNames::kSmallTarget},
        {TargetSize::Medium, TemplateNames::kMediumTarget},
        {TargetSize::Wide, TemplateNames::kWideTarget}};
    for (const auto& [size, name] : templates) {
        // Starts from the record's default zones with only the size filled in, so a template can
        // be made even if the file has no entry for this size.
        Settings::TargetSizeLook zones{.size = size};
        bool found = false;
        for (const Settings::TargetSizeLook& entry : look.sizes) {
            // The search does not stop at a match, so if a size is listed twice the later entry
            // wins.
            if (entry.size == size) {
                zones = entry;
                found = true;
            }
        }
        // A missing entry is reported but does not drop the target: if only small and wide are
        // listed, the medium template is still added, with the default zones.
        if (!found) {
            engine::Log::Error(std::string("targets.json: no zone widths for ") + ToString(size) +
                               " targets");
        }
        library.Add(TargetTemplate(name, art, look, zones));
    }
    auto markers = art->LoadSettings<Settings::TargetMarkerLook>("targets/target_markers.json");
    library.Add(TargetDestinationTemplate(TemplateNames::kTargetDestination, art, markers));
    library.Add(MovingTargetBaseTemplate(TemplateNames::kMovingTargetBase, art, markers, ground));
    library.Add(AdditionalCameraTargetTemplate(TemplateNames::kAdditionalCameraTarget));
    library.Add(BossTargetPointTemplate(TemplateNames::kBossTargetPoint, art, markers));
}

}  // namespace

void RegisterGameTemplates(engine::TemplateLibrary& library, const std::string& assetsDir) {
    // Shared ownership lets a template that keeps the art go on using it after this function
    // returns.
    auto art = std::make_shared<GameArt>(assetsDir);
    NamePhysicsLayers(
        art->LoadSettings<Settings::PhysicsLayerSettings>("settings/physics_layers.json"));

    // The body point goes in before the characters, which are given its name and not the template
    // itself.
    library.Add(SnakePointTemplate(TemplateNames::kSnakePoint));
    // The characters are built from the engine's snake settings, so GameSettings must be loaded by
    // now.
    RegisterCatalogueCharacters(library, art,
                                engine::Engine::Current().Module<GameSettings>().snake,
                                TemplateNames::kSnakePoint);

    auto ground = art->LoadSettings<Settings::GroundTemplatesLook>("world/ground.json");
    // Targets need the ground's look because the base under a moving target is made with it.
    RegisterTargets(library, art, ground.ground);
    library.Add(
        FinishFlagTemplate(TemplateNames::kFinishFlag, art,
                           art->LoadSettings<Settings::FinishFlagLook>("world/finish_flag.json")));
    library.Add(BossTemplate(TemplateNames::kBoss, art,
                             art->LoadSettings<Settings::BossLook>("world/boss.json")));
    library.Add(GroundExtensionTemplate(TemplateNames::kGroundExtension, art, ground.ground,
                                        ground.groundExtension));
    library.Add(BackdropTemplate(TemplateNames::kBackdrop, art, ground.backdrop));
    RegisterBackgroundTemplates(library, art);
}

}  // namespace Reachling
