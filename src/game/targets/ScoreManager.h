#pragma once

#include "game/core/Accessible.h"
#include "game/core/Enums.h"
#include "game/targets/ScoringSettings.h"

namespace Reachling::UI {

// The run's score: points per rating with the Perfect combo, and the best score, kept in the
// saved progress. The score display joins it when it is built.
class ScoreManager : public Accessible<ScoreManager> {
public:
    const Settings::ScoringSettings* settings = nullptr;
    int currentScore = 0;
    int bestScore = 0;
    int perfectComboCount = 0;
    int currentLevel = 0;
    bool alreadyNotifiedNewHighScore = false;

    void AddScore(HitResult _result);
    // Takes the best score from the saved progress; the run's score carries on.
    void Init();
    // A final failure: a run that beat the best score saves it.
    void ShowGameOverScore();
    // The character is back at its start after a retraction: the score display shows again.
    void FadeInScoreUI();

    void Start() override;
};

}  // namespace Reachling::UI
