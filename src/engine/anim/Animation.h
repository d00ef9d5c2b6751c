#pragma once

#include <string>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/core/Math.h"

namespace engine {

class Skeleton;

// Keyed changes of one bone. Rotation (degrees) and position are added to the setup pose;
// scale multiplies it. An empty timeline leaves its property alone.
struct BoneChannel {
    int bone = 0;
    Timeline<float> rotation;
    Timeline<Vector2> position;
    Timeline<Vector2> scale;
};

// Keyed changes of one slot: its colour and the attachment it shows (-1 for none).
struct SlotChannel {
    int slot = 0;
    Timeline<Color> color;
    Timeline<int> attachment;
};

// A named animation: channels over `duration` seconds.
struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneChannel> bones;
    std::vector<SlotChannel> slots;

    // Poses the skeleton as this animation has it at `time` seconds (clamped to the keys).
    // Only keyed properties change, so apply it over the setup pose.
    void Apply(Skeleton& skeleton, float time) const;
};

}  // namespace engine
