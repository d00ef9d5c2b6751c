#include "game/character/SnakeGlowTemplate.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticlePathFlow.h"
#include "engine/render/ParticleSettingsReader.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/SnakeGlowParticle.h"
#include "game/core/GameArt.h"
#include "game/core/SpriteLook.h"

namespace Reachling {

engine::SettingsResult BuildSnakeGlow(engine::Engine& engine, const std::string& assetsDir) {
    Settings::ParticleLook look;
    engine::SettingsResult loaded =
        engine::LoadSettings(assetsDir + "/characters/snake_glow.json", look);
    if (!loaded) {
        return loaded;
    }
    engine::GameObject& object =
        engine.CreateObject(look.name.empty() ? "SnakeGlowParticle" : look.name);
    // The particles and the flow live on the glow's own object: its children are the path.
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.settings = look.settings;
    if (!look.texture.empty()) {
        GameArt art(assetsDir);
        particles.SetSharedMaterial(art.Material({.texture = look.texture}));
    }
    particles.SetSortingLayerName(look.sortingLayer.empty() ? "Snake" : look.sortingLayer);
    particles.sortingOrder = look.sortingOrder;
    // Added before the flow, so it lays the path before the flow reads it each frame.
    auto& glow = object.AddComponent<SnakeGlowParticle>();
    auto& flow = object.AddComponent<engine::ParticlePathFlow>();
    glow.snakeGlowParticles = &particles;
    glow.pathFlow = &flow;
    flow.particleSystem = &particles;
    return loaded;
}

}  // namespace Reachling
