#pragma once

#include "game/core/Accessible.h"
#include "game/core/Enums.h"
#include "game/targets/ScoringSettings.h"

namespace Reachling::UI {

// The run's score: points per rating with the Perfect combo, and the best score. The score
// display and the saved best score join it when they are built.
class ScoreManager : public Accessible<ScoreManager> {
public:
    const Settings::ScoringSettings* settings = nullptr;
    int currentScore = 0;
    int bestScore = 0;
    int perfectComboCount = 0;
    int currentLevel = 0;
    bool alreadyNotifiedNewHighScore = false;

    void AddScore(HitResult _result);
    void ShowGameOverScore();

    void Start() override;
};

}  // namespace Reachling::UI
