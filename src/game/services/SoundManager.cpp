/*
 * Turns gameplay moments into mixer calls by looking up the group name in the audio settings.
 * Nearly all plays pass through PlayGroup, which fixes the volume at 1, while stopping and muting
 * go straight to the mixer. The named sounds read the settings pointer without a null check, so it
 * must be set, by Awake or by the scene's builder, before the first of them is called.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "game/setup/GameSettings.h"

namespace Reachling {

void SoundManager::Awake() {
    Accessible<SoundManager>::Awake();
    // Settings assigned before Awake are kept; only an unset pointer falls back to the game's own
    // record.
    if (!audioSettings) {
        audioSettings = &engine().Module<GameSettings>().audio;
    }
}

engine::AudioMixer& SoundManager::mixer() const {
    return engine().Module<engine::AudioMixer>();
}

void SoundManager::PlayGroup(std::string_view group) {
    mixer().Play(group, 1);
}

void SoundManager::PlayGoodHit() {
    PlayGroup(audioSettings->targetSFX.good);
}
void SoundManager::PlayGreatHit() {
    PlayGroup(audioSettings->targetSFX.great);
}
void SoundManager::PlayPerfectHit() {
    PlayGroup(audioSettings->targetSFX.perfect);
}

void SoundManager::PlayPerfectComboHit(float pitch) {
    // The pitch is set before playing so that this very hit sounds with it.
    mixer().SetGroupPitch(audioSettings->targetSFX.perfectCombo, pitch);
    PlayGroup(audioSettings->targetSFX.perfectCombo);
}

void SoundManager::PlayFailHit() {
    PlayGroup(audioSettings->targetSFX.failed);
}
void SoundManager::PlayLevelCompleteSFX() {
    PlayGroup(audioSettings->levelSFX.levelComplete);
}
void SoundManager::PlayNewHighScoreSFX() {
    PlayGroup(audioSettings->levelSFX.newHighScore);
}
void SoundManager::PlayBossBattleStart() {
    PlayGroup(audioSettings->bossSFX.bossBattleStart);
}
void SoundManager::PlayNewSnakeUISFX() {
    PlayGroup(audioSettings->bossSFX.newSnakeReward);
}
void SoundManager::PlaySnakeGrowing() {
    PlayGroup(audioSettings->snakeSFX.snakeGrowing);
}
void SoundManager::StopSnakeGrowing() {
    mixer().StopGroup(audioSettings->snakeSFX.snakeGrowing);
}
void SoundManager::PlaySnakeFolding() {
    PlayGroup(audioSettings->snakeSFX.snakeFolding);
}

void SoundManager::SetMuted(bool muted) {
    mixer().SetMuted(muted);
}

bool SoundManager::IsMuted() const {
    return mixer().muted();
}

}  // namespace Reachling
