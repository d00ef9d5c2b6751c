#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace app {

// Turns on what the game keeps off, to look at it: the camera's bloom and the glow trail
// along the character's body. It waits for the camera to have switched its bloom off and
// for the character to exist.
class EffectsDemo : public engine::Component {
public:
    void LateUpdate() override;

private:
    bool bloomOn_ = false;
    bool glowOn_ = false;
};

// The tutorial level of the assets folder `assetsDir` in the level sandbox, played by the bot,
// with bloom and glow on.
void BuildEffectsDemo(engine::Scene& scene, const std::string& assetsDir);

}  // namespace app
