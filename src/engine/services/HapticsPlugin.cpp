/*
 * Maps each haptic kind to a fixed English name; the strings are literals, so callers never free
 * them.
 */
#include "engine/services/HapticsPlugin.h"

namespace engine {

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::SelectionChange:
            return "selection change";
        case HapticKind::LightImpact:
            return "light impact";
        case HapticKind::MediumImpact:
            return "medium impact";
        case HapticKind::HeavyImpact:
            return "heavy impact";
        case HapticKind::Success:
            return "success";
        case HapticKind::Warning:
            return "warning";
        case HapticKind::Failure:
            return "failure";
        case HapticKind::None:
            return "none";
    }
    // Reached when a number outside 0 to 7 was cast to HapticKind, for example 8.
    return "unknown";
}

}  // namespace engine
