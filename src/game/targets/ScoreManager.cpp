#include "game/targets/ScoreManager.h"

#include "engine/core/Trace.h"
#include "game/levels/LevelManager.h"

namespace Reachling::UI {

void ScoreManager::Start() {
    currentScore = 0;
    perfectComboCount = 0;
    alreadyNotifiedNewHighScore = false;
}

void ScoreManager::AddScore(HitResult _result) {
    Settings::ScoringSettings defaults;
    const Settings::ScoringSettings& scoring = settings ? *settings : defaults;
    LevelManager* levels = LevelManager::Instance();
    currentLevel = levels ? levels->currentLevel : 1;
    int points = 0;
    switch (_result) {
        case HitResult::Good:
            perfectComboCount = 0;
            points = currentLevel * scoring.goodHit;
            break;
        case HitResult::Great:
            perfectComboCount = 0;
            points = currentLevel * scoring.greatHit;
            break;
        case HitResult::Perfect:
            ++perfectComboCount;
            points = scoring.perfectHit * currentLevel * perfectComboCount;
            break;
        case HitResult::Fail:
            perfectComboCount = 0;
            break;
    }
    currentScore += points;
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("score", {{"rating", ToString(_result)},
                                        {"points", points},
                                        {"combo", perfectComboCount},
                                        {"score", currentScore}});
    }
    if (bestScore > 0 && currentScore > bestScore && !alreadyNotifiedNewHighScore) {
        alreadyNotifiedNewHighScore = true;
        if (engine::Trace::IsOpen()) {
            engine::Trace::Record("new_best_score", {{"score", currentScore}});
        }
    }
}

void ScoreManager::ShowGameOverScore() {
    if (currentScore > bestScore) {
        bestScore = currentScore;
    }
    alreadyNotifiedNewHighScore = false;
}

}  // namespace Reachling::UI
