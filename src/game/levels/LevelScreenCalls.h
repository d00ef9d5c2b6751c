#pragma once

#include <string>

namespace Reachling {

class LevelManager;

// The level lifecycle's calls into the screens and services around it. Each is the place
// where that screen or service joins: until it exists, the call goes straight on to what the
// screen would lead to, so the game plays level after level without it. The comment on each
// says what it stands in for.
namespace LevelScreenCalls {

// StoreUI.Show(): the store between levels. No store yet: leaving it at once.
void ShowStore(LevelManager& levels);
// StoreUI.Hide(): play resumes and the next level is set up.
void HideStore(LevelManager& levels);
// GameplayUI.Init(), RewardUI.Init(), GameOverUI.Init() of a level set-up. The gameplay
// screen starts the fade from black; until it exists the set-up starts it here.
void InitScreens();
// LevelCompleteUI.Show(level), 1.2 s after completion. Nothing shows yet.
void ShowLevelComplete(int completedLevel);
// RewardUI.Show(), 2.5 s after completion. No reward screen yet: the reward counts at once,
// which moves on to the store.
void ShowReward(LevelManager& levels);
// The game-over screen that ScoreManager.ShowGameOverScore opens, with continue and restart.
// No such screen yet: the player restarts the level.
void ShowGameOver(LevelManager& levels);
// GameplayUI.Dim: the gameplay screen dims under the game-over screen.
void DimGameplay(bool dimmed);
// AnalyticsEvents.LogEvent, by the event's name.
void LogEvent(const std::string& event, const std::string& levelName);
// TutorialManager.Init and ShowTutorial at the character on a fresh game.
void ShowTutorial(LevelManager& levels);
// LanguageSelectUI.Init once the saved progress is loaded.
void InitLanguage();

}  // namespace LevelScreenCalls

}  // namespace Reachling
