/*
 * Drives a fill image from a count of hits against a target total. Init sets the total and empties
 * the image at once, while Move turns a hit count into a fraction and tweens the fill towards it.
 * CurrentProgress reads the image itself, so during a tween it gives the fill on screen and not
 * the value of targetsHit.
 */
#include "game/progress/ProgressBar.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/levels/LevelPoints.h"

namespace Reachling::UI {

void ProgressBar::Init() {
    LevelPoints* level = LevelPoints::Instance();
    Init(level ? static_cast<int>(level->levels.size()) : 0);
}

void ProgressBar::Init(int _targets) {
    totalNumOfTargets = _targets;
    targetsHit = 0;
    // A tween still running from the last level would write over the zero set below.
    fill_.Kill();
    if (engine::Image* fill = progressBarFill.Get()) {
        fill->fillAmount = 0;
    }
}

void ProgressBar::SetLevel(const std::string& _currentLevel, const std::string& _nextLevel) {
    if (engine::Text* text = currentLevelTMP.Get()) {
        text->text = _currentLevel;
    }
    if (engine::Text* text = nextLevelTMP.Get()) {
        text->text = _nextLevel;
    }
}

void ProgressBar::Move(int _hit) {
    targetsHit = _hit;
    engine::Image* fill = progressBarFill.Get();
    if (!fill) {
        return;
    }
    float target = 0;
    // Tested first, so a total of 0 gives a full bar with no division. Of 4 targets, 3 hits give
    // 0.75 and 5 hits stay at 1.
    if (targetsHit >= totalNumOfTargets) {
        target = 1;
    } else if (totalNumOfTargets > 0) {
        target = static_cast<float>(targetsHit) / static_cast<float>(totalNumOfTargets);
    }
    Settings::ProgressBarSettings defaults;
    const Settings::ProgressBarSettings& bar = settings ? settings->progressBarSettings : defaults;
    fill_.Kill();
    fill_ = engine::UiTweens::FillAmount(*fill, target, bar.fillDuration)
                .SetDelay(bar.fillDelay)
                .SetEase(bar.fillEasing)
                .SetLink(this);
}

int ProgressBar::CurrentProgress() const {
    const engine::Image* fill = progressBarFill.Get();
    // A little slack so a fill of exactly 0.4 reads 40, not 39.
    return fill ? static_cast<int>(std::floor(fill->fillAmount * 100 + 1e-3f)) : 0;
}

}  // namespace Reachling::UI
