/*
 * Turns ratings into haptic kinds and passes them to the device's plugin. Good, Great and Perfect
 * only choose the kind; Trigger decides whether it is delivered. Nothing is delivered before Start
 * has found the plugin supported.
 */
#include "game/services/HapticFeedbackManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/services/Haptics.h"
#include "game/progress/PlayerPreferences.h"

namespace Reachling {

void HapticFeedbackManager::Start() {
    supported = engine().Module<engine::Haptics>().plugin().IsSupported();
    engine::Log::Info(supported ? "iOS Haptic Feedback supported"
                                : "Your device does not support iOS haptic feedback");
}

// Reads the player's preference at each call, so a change in the settings takes effect at the next
// trigger; device support is not asked again.
void HapticFeedbackManager::Trigger(engine::HapticKind type) {
    // The player may switch vibration off in the settings.
    bool deliver = supported && PlayerPreferences::HapticsOn();
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record(
            "haptic",
            {{"kind", int(type)}, {"name", engine::HapticKindName(type)}, {"delivered", deliver}});
    }
    if (deliver) {
        engine().Module<engine::Haptics>().plugin().Trigger(type);
    }
}

void HapticFeedbackManager::Good() {
    Trigger(engine::HapticKind::LightImpact);
}
void HapticFeedbackManager::Great() {
    Trigger(engine::HapticKind::MediumImpact);
}
void HapticFeedbackManager::Perfect() {
    Trigger(engine::HapticKind::Success);
}

}  // namespace Reachling
