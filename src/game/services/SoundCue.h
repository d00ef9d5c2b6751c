#pragma once

#include <string_view>

namespace Reachling {

// A sound the screens ask for: a named sound group played once at a pitch. Until the game's
// sound service is joined the request goes to the trace only, so runs and tests can see which
// sound would play and at what pitch.
class SoundCue {
public:
    static void Play(std::string_view group, float pitch = 1);
};

}  // namespace Reachling
