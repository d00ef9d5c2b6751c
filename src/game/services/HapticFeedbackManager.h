#pragma once

#include "engine/services/HapticsPlugin.h"
#include "game/core/Accessible.h"

namespace Reachling {

// Haptic feedback for the ratings and the continue panel, through the device's haptics plugin.
// Every trigger is recorded in the trace ("haptic"), whether or not it reached a device.
class HapticFeedbackManager : public Accessible<HapticFeedbackManager> {
public:
    // Whether the plugin reports haptics on this device; decided once, at Start.
    bool supported = false;

    void Start() override;

    void Trigger(engine::HapticKind type);
    void Good();
    void Great();
    void Perfect();
};

}  // namespace Reachling
