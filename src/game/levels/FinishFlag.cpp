#include "game/levels/FinishFlag.h"

#include "engine/render/ParticleSystem.h"

namespace Reachling {

void FinishFlag::Init() {
    if (confetti && confetti->isPlaying()) {
        confetti->Stop();
    }
    // The flag moves on to the next level's last target; the last level's confetti stays behind.
    if (confetti) {
        confetti->Clear();
    }
}

void FinishFlag::ShowConfetti() {
    if (confetti) {
        confetti->Play();
    }
    Invoke("Stop", 3, [this] { Stop(); });
}

void FinishFlag::Stop() {
    if (confetti) {
        confetti->Stop();
    }
}

}  // namespace Reachling
