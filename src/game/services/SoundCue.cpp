/*
 * Routes a named sound request to the scene's sound manager, or to the trace when there is none.
 */
#include "game/services/SoundCue.h"

#include <cmath>
#include <string>

#include "engine/core/Trace.h"
#include "game/services/SoundManager.h"

namespace Reachling {

void SoundCue::Play(std::string_view group, float pitch) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayGroup(group);
        return;
    }
    if (engine::Trace::IsOpen()) {
        // The pitch is rounded to three decimals, so 1.23456 is recorded as 1.235.
        engine::Trace::Record(
            "sound", {{"group", std::string(group)}, {"pitch", std::round(pitch * 1000) / 1000}});
    }
}

}  // namespace Reachling
