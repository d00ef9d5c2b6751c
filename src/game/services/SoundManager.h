#pragma once

#include <string_view>

#include "game/core/Accessible.h"
#include "game/services/AudioSettings.h"

namespace engine {
class AudioMixer;
}

namespace Reachling {

// One operation per gameplay sound; the group names come from the audio settings. Each play
// sounds its group once at volume 1 with the variation's own pitch.
class SoundManager : public Accessible<SoundManager> {
public:
    // Set by whoever builds the scene; the game's settings when left unset.
    const Settings::AudioSettings* audioSettings = nullptr;

    void Awake() override;

    void PlayGoodHit();
    void PlayGreatHit();
    void PlayPerfectHit();
    // Sets every variation of the combo group to `pitch`, then plays it.
    void PlayPerfectComboHit(float pitch);
    void PlayFailHit();
    void PlayLevelCompleteSFX();
    void PlayNewHighScoreSFX();
    void PlayBossBattleStart();
    void PlayNewSnakeUISFX();
    void PlaySnakeGrowing();
    void StopSnakeGrowing();
    void PlaySnakeFolding();

    // Silences every sound, playing ones included, or lets them play again.
    void SetMuted(bool muted);
    bool IsMuted() const;

    // For the screens that name their own groups.
    void PlayGroup(std::string_view group);

private:
    engine::AudioMixer& mixer() const;
};

}  // namespace Reachling
