/*
 * Turns hit ratings into points, keeps the Perfect combo and compares the run with the saved best
 * score. Each AddScore updates the totals, passes them to the score display and announces a new
 * best once. The best score itself stays unchanged during play and is raised and saved only by
 * ShowGameOverScore, so until then both compare against the best from before.
 */
#include "game/targets/ScoreManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/save/SaveStore.h"
#include "game/levels/LevelManager.h"
#include "game/progress/GameOverUI.h"
#include "game/targets/ScoreUI.h"

namespace Reachling::UI {

namespace {

constexpr const char* MAIN = "main.txt";
constexpr const char* BEST_SCORE = "bestScore";

}  // namespace

// The run's values are cleared before Init, which sends the current score to the display.
void ScoreManager::Start() {
    currentScore = 0;
    perfectComboCount = 0;
    alreadyNotifiedNewHighScore = false;
    Init();
}

void ScoreManager::Init() {
    // Without a save store (a test scene) there is no saved progress to read.
    if (engine::SaveStore* saves = engine().FindModule<engine::SaveStore>()) {
        bestScore = saves->Load<std::int32_t>(MAIN, BEST_SCORE, 0);
    }
    if (ScoreUI* ui = ScoreUI::Instance()) {
        ui->Init();
        ui->SetScores(currentScore, bestScore);
    }
}

// The points grow with the level, and for Perfect also with the combo. If perfectHit were 5, the
// third Perfect in a row on level 3 would give 5 * 3 * 3 = 45.
void ScoreManager::AddScore(HitResult _result) {
    // Stands in when no settings are wired. It lives as long as the function because the reference
    // below may refer to it.
    Settings::ScoringSettings defaults;
    const Settings::ScoringSettings& scoring = settings ? *settings : defaults;
    LevelManager* levels = LevelManager::Instance();
    // Falls back to 1 and not 0, which would multiply the points of each hit away.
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
            // Raised before the points are worked out, so the first Perfect counts once and not
            // zero times.
            ++perfectComboCount;
            points = scoring.perfectHit * currentLevel * perfectComboCount;
            break;
        // Ends the combo and adds no points, but the display is still told and the trace still
        // written.
        case HitResult::Fail:
            perfectComboCount = 0;
            break;
    }
    currentScore += points;
    ScoreUI* ui = ScoreUI::Instance();
    if (ui) {
        // The display shows the higher of the two at once, while bestScore keeps the old value for
        // the comparisons still to come.
        ui->SetScores(currentScore, std::max(bestScore, currentScore));
        ui->ShowHitText(_result, points, perfectComboCount);
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("score", {{"rating", ToString(_result)},
                                        {"points", points},
                                        {"combo", perfectComboCount},
                                        {"score", currentScore}});
    }
    // Without an earlier best there is nothing to beat, so a first run is not announced. The flag
    // is needed because bestScore stays behind, and the test would hold again at the next hit.
    if (bestScore > 0 && currentScore > bestScore && !alreadyNotifiedNewHighScore) {
        alreadyNotifiedNewHighScore = true;
        if (engine::Trace::IsOpen()) {
            engine::Trace::Record("new_best_score", {{"score", currentScore}});
        }
        if (ui) {
            ui->ShowNewHighScoreText();
        }
    }
}

void ScoreManager::ShowGameOverScore() {
    GameOverUI* gameOver = GameOverUI::Instance();
    // A run that only equals the best counts as an ordinary game over and saves nothing.
    if (currentScore > bestScore) {
        bestScore = currentScore;
        if (engine::SaveStore* saves = engine().FindModule<engine::SaveStore>()) {
            saves->Save(MAIN, BEST_SCORE, static_cast<std::int32_t>(bestScore));
        }
        if (gameOver) {
            gameOver->ShowNewHighScore(bestScore);
        }
    } else if (gameOver) {
        gameOver->ShowGameOver(currentScore, bestScore);
    }
    // Cleared after bestScore has caught up, so if the score carries on from here, a further best
    // can be announced against the new value.
    alreadyNotifiedNewHighScore = false;
}

void ScoreManager::FadeInScoreUI() {
    if (ScoreUI* ui = ScoreUI::Instance()) {
        ui->FadeInScoreUI();
    }
}

}  // namespace Reachling::UI
