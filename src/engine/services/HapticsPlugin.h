#pragma once

namespace engine {

// Haptic feedback kinds, by the numbers the game uses.
enum class HapticKind {
    SelectionChange = 0,
    LightImpact = 1,
    MediumImpact = 2,
    HeavyImpact = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
    None = 7,
};

const char* HapticKindName(HapticKind kind);

// A device's haptics. The game asks once whether there are any, then triggers kinds.
class HapticsPlugin {
public:
    virtual ~HapticsPlugin() = default;
    virtual bool IsSupported() = 0;
    virtual void Trigger(HapticKind kind) = 0;
};

// The plugin of a device without haptics.
class NoHaptics final : public HapticsPlugin {
public:
    bool IsSupported() override { return false; }
    void Trigger(HapticKind) override {}
};

}  // namespace engine
