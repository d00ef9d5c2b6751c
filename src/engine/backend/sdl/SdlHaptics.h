#pragma once

#include "engine/services/HapticsPlugin.h"

struct _SDL_Haptic;

namespace engine {

// Haptics through SDL's haptic devices: the first device that can rumble plays each kind as a
// rumble of its own strength and length. Without one, there is no support.
class SdlHaptics final : public HapticsPlugin {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool IsSupported() override { return haptic_ != nullptr; }
    void Trigger(HapticKind kind) override;

private:
    _SDL_Haptic* haptic_ = nullptr;
    bool subsystemStarted_ = false;
};

}  // namespace engine
