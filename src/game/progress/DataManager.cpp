/*
 * Keeps the player's progress and settings in memory and mirrors them to the save store. Awake
 * wires up the connectivity checks on the one registered instance and then runs Load, which fills
 * the fields, uses defaults for missing keys and corrects values out of range. From then on the
 * Save methods set the field first and write it under its key, so the fields can be read without
 * going to the store. ResetData has to do both halves itself: it deletes the files and then sets
 * the fields back.
 */
#include "game/progress/DataManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/save/SaveStore.h"
#include "game/levels/LevelDifficultyManager.h"
#include "game/progress/Key.h"
#include "game/progress/Path.h"
#include "game/services/AdsManager.h"
#include "game/services/FacebookAds.h"

namespace Reachling::Data {

engine::SaveStore& DataManager::store() {
    return engine().Module<engine::SaveStore>();
}

// Load and both methods that save a theme go through this, so a negative index becomes 0 and one
// past kLastTheme becomes kLastTheme in memory as well as on disk.
int DataManager::ClampedTheme(int value) {
    return std::clamp(value, 0, kLastTheme);
}

void DataManager::Awake() {
    // The base class runs first, because the comparison below depends on which instance it has
    // registered.
    SingletonBehaviour<DataManager>::Awake();
    if (SingletonBehaviour<DataManager>::Instance() != this) {
        return;  // a duplicate neither loads nor starts anything
    }
    connectivity.fbAds = &gameObject().AddComponent<Ads::FacebookAds>();
    // The manager is looked up when the hook is called, not now, so it may come into being later;
    // without one the call does nothing.
    connectivity.initAds = [] {
        if (Ads::AdsManager* ads = Ads::AdsManager::Find()) {
            ads->Init();
        }
    };
    StartRoutine(connectivity.InitializeInternetConnectionChecker());
    Load();
}

void DataManager::Start() {
    if (SingletonBehaviour<DataManager>::Instance() == this) {
        connectivity.InstallHooks();
    }
}

void DataManager::OnDestroy() {
    connectivity.RemoveHooks();
}

// Checks again on return to the program, as the connection may have changed meanwhile. Losing
// focus does nothing.
void DataManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && SingletonBehaviour<DataManager>::Instance() == this) {
        connectivity.CheckInternetConnection();
    }
}

void DataManager::Load() {
    engine::SaveStore& saves = store();
    // Best score and crystals fall back to what the field already holds when the key is missing;
    // the fields below fall back to fixed values.
    bestScore = saves.Load(Path::MAIN, Key::BEST_SCORE, bestScore);
    crystalCount = saves.Load(Path::MAIN, Key::COLLECTIBLES, crystalCount);
    currentLevelIndex = saves.Load(Path::MAIN, Key::CURRENT_LEVEL, 0);
    currentThemeIndex = saves.Load(Path::MAIN, Key::CURRENT_THEME, 0);
    completedMainThemes = saves.Load(Path::MAIN, Key::COMPLETED_THEMES, false);
    snakeIndex = saves.Load(Path::MAIN, Key::SNAKE_INDEX, 0);
    withExtraLife = saves.Load(Path::MAIN, Key::WITH_EXTRA_SNAKE, false);
    triggeredColdStartEvent = saves.Load(Path::MAIN, Key::COLD_START, false);
    // SaveLanguageSet writes this key, so its presence marks a chosen language. The loaded value
    // alone could not tell a chosen english from the default.
    manuallyChangedLanguage = saves.KeyExists(Path::MAIN, Key::LANGUAGE_SET);
    languageSet = saves.Load(Path::MAIN, Key::LANGUAGE_SET, LanguageSet::english);
    soundMuted = saves.Load(Path::MAIN, Key::SOUND_MUTED, false);
    colorBlindPalette = saves.Load(Path::MAIN, Key::COLOR_BLIND_PALETTE, false);
    reducedMotion = saves.Load(Path::MAIN, Key::REDUCED_MOTION, false);
    hapticsOn = saves.Load(Path::MAIN, Key::HAPTICS_ON, true);
    // A value no save operation writes (a hand-edited or older file) would index past the
    // level and theme tables: play on from the nearest valid one.
    if (currentLevelIndex < 0) {
        engine::Log::Warning("main.txt: currentLevel " + std::to_string(currentLevelIndex) +
                                 " is below 0; starting from the first level",
                             this);
        currentLevelIndex = 0;
    }
    // With a last theme of 9, a stored 12 becomes 9 and a stored -3 becomes 0. The warning comes
    // first because it names the old value. The correction stays in memory; the file keeps its
    // value until a theme is next saved.
    if (currentThemeIndex != ClampedTheme(currentThemeIndex)) {
        engine::Log::Warning("main.txt: currentTheme " + std::to_string(currentThemeIndex) +
                                 " is outside 0 to 9; using " +
                                 std::to_string(ClampedTheme(currentThemeIndex)),
                             this);
        currentThemeIndex = ClampedTheme(currentThemeIndex);
    }
    // The upper bound is german, so a language placed after it in the enum would be turned back to
    // english unless this bound moves too.
    if (static_cast<int>(languageSet) < 0 ||
        static_cast<int>(languageSet) > static_cast<int>(LanguageSet::german)) {
        languageSet = LanguageSet::english;
    }
    // Set last, so whoever sees it true also sees loaded and corrected fields.
    initializationComplete = true;
    engine::Log::Info("Initialized Data Manager", this);
}

void DataManager::SaveBestScore(int value) {
    bestScore = value;
    store().Save(Path::MAIN, Key::BEST_SCORE, bestScore);
}

// Takes the new total, not an amount to add.
void DataManager::SaveCrystalCount(int value) {
    crystalCount = value;
    store().Save(Path::MAIN, Key::COLLECTIBLES, crystalCount);
}

void DataManager::SaveCurrentLevelIndex(int value) {
    currentLevelIndex = value;
    store().Save(Path::MAIN, Key::CURRENT_LEVEL, currentLevelIndex);
}

void DataManager::SaveCurrentThemeIndex(int value) {
    currentThemeIndex = ClampedTheme(value);
    store().Save(Path::MAIN, Key::CURRENT_THEME, currentThemeIndex);
}

void DataManager::SaveCompletedMainLevelStatus(bool value) {
    completedMainThemes = value;
    store().Save(Path::MAIN, Key::COMPLETED_THEMES, completedMainThemes);
}

// Hands the four values to the store in a single call, so that level, theme, completion and
// crystals are stored together and not in four separate steps. Here too crystals is the new total.
// The theme is clamped, while the level index is taken as given.
void DataManager::SaveLevelProgress(int levelIndex, int themeIndex, bool completedThemes,
                                    int crystals) {
    currentLevelIndex = levelIndex;
    currentThemeIndex = ClampedTheme(themeIndex);
    completedMainThemes = completedThemes;
    crystalCount = crystals;
    store().SaveAll(Path::MAIN, {{Key::COLLECTIBLES, crystalCount},
                                 {Key::CURRENT_THEME, currentThemeIndex},
                                 {Key::COMPLETED_THEMES, completedMainThemes},
                                 {Key::CURRENT_LEVEL, currentLevelIndex}});
}

void DataManager::SaveSnakeIndex(int value) {
    snakeIndex = value;
    store().Save(Path::MAIN, Key::SNAKE_INDEX, snakeIndex);
}

void DataManager::SaveExtraLifeStatus(bool value) {
    withExtraLife = value;
    store().Save(Path::MAIN, Key::WITH_EXTRA_SNAKE, withExtraLife);
}

// Goes one way only: nothing but true is written, and ResetData is what brings the flag back to
// false.
void DataManager::SaveColdStartState() {
    triggeredColdStartEvent = true;
    store().Save(Path::MAIN, Key::COLD_START, true);
}

void DataManager::SaveSoundMuted(bool value) {
    soundMuted = value;
    store().Save(Path::MAIN, Key::SOUND_MUTED, soundMuted);
}

void DataManager::SaveColorBlindPalette(bool value) {
    colorBlindPalette = value;
    store().Save(Path::MAIN, Key::COLOR_BLIND_PALETTE, colorBlindPalette);
}

void DataManager::SaveReducedMotion(bool value) {
    reducedMotion = value;
    store().Save(Path::MAIN, Key::REDUCED_MOTION, reducedMotion);
}

void DataManager::SaveHapticsOn(bool value) {
    hapticsOn = value;
    store().Save(Path::MAIN, Key::HAPTICS_ON, hapticsOn);
}

void DataManager::SaveLanguageSet(LanguageSet value) {
    languageSet = value;
    // Matches in memory what Load derives from the key being present, so the choice counts at once
    // and not only after the next start.
    manuallyChangedLanguage = true;
    store().Save(Path::MAIN, Key::LANGUAGE_SET, languageSet);
}

void DataManager::DebugSelectSnake(int index) {
    SaveSnakeIndex(index);
}

// Works on the given store and leaves the fields in memory alone. The result names only files that
// existed and were deleted, so an absent file or a failed deletion is left out.
std::vector<std::string> DataManager::DeleteSaveFiles(engine::SaveStore& saves) {
    std::vector<std::string> deleted;
    for (const char* file : {Path::MAIN, Path::DIFFICULTY, Path::BACKGROUNDS, Path::CHARACTERS}) {
        // With an error code the existence test reports false instead of throwing, and a file that
        // cannot be examined is skipped.
        std::error_code error;
        // Tested on disk, not through the store: a corrupt file is deleted too, not moved aside.
        bool present = std::filesystem::exists(saves.directory() / file, error);
        if (present && saves.DeleteFile(file)) {
            deleted.emplace_back(file);
        }
    }
    if (engine::Trace::IsOpen()) {
        engine::Trace::Record("progress_reset", {{"files", deleted}});
    }
    return deleted;
}

void DataManager::ResetData() {
    DeleteSaveFiles(store());
    // Deleting the files does not change the fields, and a later save would write old values back.
    // These match the defaults in Load, with haptics on; best score and crystals go to 0.
    snakeIndex = 0;
    withExtraLife = false;
    currentLevelIndex = 0;
    currentThemeIndex = 0;
    bestScore = 0;
    crystalCount = 0;
    completedMainThemes = false;
    triggeredColdStartEvent = false;
    languageSet = LanguageSet::english;
    soundMuted = false;
    colorBlindPalette = false;
    reducedMotion = false;
    hapticsOn = true;
    // The difficulty manager holds its own state in memory, which has to be reset along with its
    // deleted file.
    if (LevelDifficultyManager* difficulty = LevelDifficultyManager::Instance()) {
        difficulty->levelDifficulty.Reset();
    }
    engine::Log::Info("Cleared saved data", this);
}

}  // namespace Reachling::Data
