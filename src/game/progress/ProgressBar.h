#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/progress/UISettings.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Reachling::UI {

// The level's progress between its number and the next one's, filled target by target.
class ProgressBar : public engine::Component {
public:
    const Settings::UISettings* settings = nullptr;
    engine::Ref<engine::Image> progressBarFill;
    engine::Ref<engine::Text> currentLevelTMP;
    engine::Ref<engine::Text> nextLevelTMP;
    int totalNumOfTargets = 0;
    int targetsHit = 0;

    // Empties the bar for the current level's targets.
    void Init();
    // Empties the bar for a level of `_targets` targets.
    void Init(int _targets);
    void SetLevel(const std::string& _currentLevel, const std::string& _nextLevel);
    void Move(int _hit);
    // The fill in whole percent, rounded down.
    int CurrentProgress() const;

private:
    engine::TweenHandle fill_;
};

}  // namespace Reachling::UI
