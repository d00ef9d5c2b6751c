#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace Reachling::UI {

// The loading scene's "Loading" with its dots counting up, until the component is disabled.
class LoadingText : public engine::Component {
public:
    engine::Ref<engine::Text> loadingTMP;
    bool isLoading = false;

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Animate();
};

}  // namespace Reachling::UI
