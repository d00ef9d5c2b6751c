/*
 * Plays haptic kinds as SDL rumbles. The constructor keeps the first haptic device that can
 * rumble, and each trigger looks up a fixed strength and length and plays them on it. Without such
 * a device a trigger does nothing.
 */
#include "engine/backend/sdl/SdlHaptics.h"

#include <SDL.h>

namespace engine {

namespace {

struct Rumble {
    float strength;
    Uint32 milliseconds;
};

Rumble RumbleOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::SelectionChange:
            return {0.15f, 10};
        case HapticKind::LightImpact:
            return {0.3f, 15};
        case HapticKind::MediumImpact:
            return {0.5f, 20};
        case HapticKind::HeavyImpact:
            return {0.8f, 30};
        case HapticKind::Success:
            return {0.6f, 40};
        case HapticKind::Warning:
            return {0.7f, 60};
        case HapticKind::Failure:
            return {0.9f, 80};
        case HapticKind::None:
            break;
    }
    // A length of zero means nothing to play; Trigger tests for it, so None never reaches SDL.
    return {0, 0};
}

}  // namespace

SdlHaptics::SdlHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        return;
    }
    subsystemStarted_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) {
            continue;
        }
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
        } else {
            // A device that can't rumble is closed before the next is tried, so at most one stays
            // open.
            SDL_HapticClose(haptic);
        }
    }
}

SdlHaptics::~SdlHaptics() {
    if (haptic_) {
        SDL_HapticClose(haptic_);
    }
    // The subsystem can be running with no device found, so it is tracked apart from haptic_.
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

void SdlHaptics::Trigger(HapticKind kind) {
    Rumble rumble = RumbleOf(kind);
    if (haptic_ && rumble.milliseconds > 0) {
        SDL_HapticRumblePlay(haptic_, rumble.strength, rumble.milliseconds);
    }
}

}  // namespace engine
