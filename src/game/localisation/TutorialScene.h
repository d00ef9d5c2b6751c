#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace Reachling::UI {

class TutorialManager;

// The first level's lesson as the game scene holds it: the guide beside the character, the
// text and the finger on a screen canvas of their own, all under one object that the level
// set-up removes once the tutorial is done.
TutorialManager& BuildTutorial(engine::Engine& engine, const std::string& assetsDir);

}  // namespace Reachling::UI
