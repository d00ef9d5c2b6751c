#pragma once

#include "engine/core/Component.h"
#include "engine/render/BloomSettings.h"

namespace engine {

// A camera's bloom: while this component is enabled on a camera's object, painters add a glow
// over the bright areas of what that camera drew.
class BloomEffect : public Component {
public:
    BloomSettings settings;
};

}  // namespace engine
