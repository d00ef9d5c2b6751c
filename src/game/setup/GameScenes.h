#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace Reachling {

struct LevelSet;
struct Playfield;

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameScene = "Game";

// The first scene: the saved progress (DataManager, which survives into the game scene) and
// the loading screen with its animated text, which loads the game scene once the progress is
// loaded.
void BuildLoadingScene(engine::Scene& scene, const std::string& assetsDir);

// The game scene: the playing field with the level choice over `levels`, the blackout over
// the view and the scene-load report. Returns the playing field, so a caller may add to it.
Playfield BuildGameScene(engine::Scene& scene, const std::string& assetsDir,
                         const LevelSet& levels);

}  // namespace Reachling
