#pragma once

#include <string>

namespace Reachling {

class LevelManager;

// The level lifecycle's calls into the screens and services around it. Each is the place
// where that screen or service joins: until it exists, the call goes straight on to what the
// screen would lead to, so the game plays level after level without it. The comment on each
// says what it stands in for.
namespace LevelScreenCalls {

// StoreUI.Show(): the store between levels; without one, leaving it at once.
void ShowStore(LevelManager& levels);
// StoreUI.Hide(): play resumes and the next level is set up (also without a store).
void HideStore(LevelManager& levels);
// GameplayUI.Init(), RewardUI.Init(), GameOverUI.Init() of a level set-up: the screens are
// reset, a continue still asked for is dropped, and the progress bar shows the level's
// numbers. The fade from black starts here.
void InitScreens();
// CollectiblesManager.Reset and PlaceCrystal (PlaceCrystalInBoss on a boss level), then
// ExtraLifeManager.Init and, after failures, ShowExtraLife on the first target.
void PlacePickups(LevelManager& levels);
// LevelCompleteUI.Show(level), 1.2 s after completion.
void ShowLevelComplete(int completedLevel);
// RewardUI.Show(), 2.5 s after completion; its count-up moves on to the store. Without a
// reward screen the game moves on at once.
void ShowReward(LevelManager& levels);
// The game-over screen that ScoreManager.ShowGameOverScore opened, with continue and restart.
// Without one the player restarts the level.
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
