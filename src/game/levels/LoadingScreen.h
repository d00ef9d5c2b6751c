#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Reachling {

// The loading scene's director: waits until the saved progress is loaded, one second more,
// then loads the scene "Game".
class LoadingScreen : public engine::Component {
public:
    static constexpr const char* kGameScene = "Game";

    void Start() override;

private:
    engine::Routine LoadGame();
};

}  // namespace Reachling
