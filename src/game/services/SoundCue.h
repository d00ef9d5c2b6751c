#pragma once

#include <string_view>

namespace Reachling {

// A sound group the screens ask for by name: played by the game's sound manager when the scene
// has one; without one (a test scene) the request goes to the trace as `sound_request`, so runs
// and tests still see which sound would play and at what pitch.
class SoundCue {
public:
    static void Play(std::string_view group, float pitch = 1);
};

}  // namespace Reachling
