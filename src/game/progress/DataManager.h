#pragma once

#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "game/core/SingletonBehaviour.h"
#include "game/services/DataManagerConnectivity.h"

namespace engine {
class SaveStore;
}

namespace Reachling::Data {

// The player's saved progress in "main.txt": loaded once when the first scene creates it,
// held in memory for the whole game, and written back through the save store the moment a
// value changes. It survives scene changes; the other save files belong to their own Parts and
// are only deleted here, when all progress is reset.
class DataManager : public SingletonBehaviour<DataManager> {
public:
    int snakeIndex = 0;
    bool withExtraLife = false;
    int currentLevelIndex = 0;
    int currentThemeIndex = 0;
    int bestScore = 0;
    int crystalCount = 0;
    bool completedMainThemes = false;
    bool triggeredColdStartEvent = false;
    LanguageSet languageSet = LanguageSet::english;
    bool manuallyChangedLanguage = false;
    // The settings screen's choices; each defaults to how the game plays without them.
    bool soundMuted = false;
    bool colorBlindPalette = false;
    bool reducedMotion = false;
    bool hapticsOn = true;
    bool initializationComplete = false;
    // Follows the reachability verifier (connectivity below); with no probe address configured
    // the first check, at creation, finds the connection verified.
    bool internetConnection = false;
    // AppStarted goes to analytics once per launch, whichever start-up step gets there first.
    bool loggedAppStarted = false;

    // The highest theme index; a higher one is saved as this.
    static constexpr int kLastTheme = 9;

    void SaveBestScore(int value);
    void SaveCrystalCount(int value);
    void SaveCurrentLevelIndex(int value);
    void SaveCurrentThemeIndex(int value);
    void SaveCompletedMainLevelStatus(bool value);
    // The values a completed level moves on and the balance its reward makes, in one write: a
    // program killed on the way keeps either all of the old ones or all of the new ones.
    void SaveLevelProgress(int levelIndex, int themeIndex, bool completedThemes, int crystals);
    void SaveSnakeIndex(int value);
    void SaveExtraLifeStatus(bool value);
    void SaveColdStartState();
    void SaveLanguageSet(LanguageSet value);
    void SaveSoundMuted(bool value);
    void SaveColorBlindPalette(bool value);
    void SaveReducedMotion(bool value);
    void SaveHapticsOn(bool value);

    // Reads "main.txt" into the fields; a missing key keeps its default. Called at creation.
    void Load();
    // Erases the saved progress of every file of the game and resets the fields and the
    // difficulty record in memory.
    void ResetData();
    void DebugSelectSnake(int index);

    // Deletes every save file of the game that exists; returns the names deleted. The reset
    // above and the command line's reset share it.
    static std::vector<std::string> DeleteSaveFiles(engine::SaveStore& store);

    // The connection check, the status handlers and the start of the online services.
    DataManagerConnectivity connectivity{*this, internetConnection};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::SaveStore& store();
    static int ClampedTheme(int value);
};

}  // namespace Reachling::Data
