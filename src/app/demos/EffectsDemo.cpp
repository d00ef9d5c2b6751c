/*
 * Loads the tutorial level into the sandbox and adds a component that polls every frame until the
 * camera controller and the glow's renderer exist, then switches each effect on once.
 */
#include "app/demos/EffectsDemo.h"

#include <memory>

#include "app/LevelSandbox.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/character/SnakeGlowParticle.h"
#include "game/character/SnakeRenderer.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"

namespace app {

// Each flag is set right after its call, so an effect switched off later is not forced back on.
void EffectsDemo::LateUpdate() {
    Reachling::LevelManager* levels = Reachling::LevelManager::Instance();
    if (!bloomOn_ && levels && levels->camController) {
        levels->camController->EnableBloom(true);
        bloomOn_ = true;
    }
    Reachling::SnakeGlowParticle* glow = Reachling::SnakeGlowParticle::Instance();
    if (!glowOn_ && glow && glow->snakeRenderer) {
        glow->ToggleGlow(true);
        glowOn_ = true;
    }
}

void BuildEffectsDemo(engine::Scene& scene, const std::string& assetsDir) {
    auto level = std::make_shared<Reachling::LevelData>();
    const std::string path = assetsDir + "/levels/tutorial.json";
    // A failed load leaves the scene without the level and without the component.
    if (engine::SettingsResult loaded = Reachling::LoadLevelData(path, *level); !loaded) {
        engine::Log::Error(loaded.error);
        return;
    }
    BuildLevelSandbox(scene, level, "perfect", assetsDir, SandboxLevelIndex(path));
    scene.engine().CreateObject("EffectsDemo").AddComponent<EffectsDemo>();
}

}  // namespace app
