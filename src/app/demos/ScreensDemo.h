#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/progress/GameScreens.h"

namespace engine {
class Scene;
}

namespace app {

// Plays the screens around play on their own, one after another, so each can be looked at
// and screenshot: hit pop-ups up to a three-Perfect combo (from 0.3 s), the new-best notice
// (5.5 s), the level-complete heading (7 s), the game over with its continue panel at 40 %
// (9 s), a new best with well played (16 s), the reward screen (26 s) whose multiplied reward
// is taken with the house advertisement (28 s) and counted up (about 33 s). With --bot-ads the
// demo leaves the buttons to the screens bot instead.
class ScreensDemo : public engine::Component {
public:
    Reachling::GameScreens screens;
    bool pressButtons = true;

    void Update() override;

private:
    double time_ = 0;
    int step_ = 0;
};

// Builds the screens and the demo driver in the scene.
void BuildScreensDemo(engine::Scene& scene, const std::string& assetsDir,
                      const std::string& botAds);

}  // namespace app
