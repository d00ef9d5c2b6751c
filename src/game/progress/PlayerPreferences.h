#pragma once

namespace Reachling {

// The player's settings-screen choices as the game reads them while it plays: the saved
// progress's values, or how the game plays without them where there is none (the sandbox,
// tools).
struct PlayerPreferences {
    // Zones told apart by lightness and pattern as well as hue.
    static bool ColorBlindPalette();
    // No camera shake, flashes or screen-wide confetti; pops settle without overshoot.
    static bool ReducedMotion();
    static bool HapticsOn();
};

}  // namespace Reachling
