/*
 * Gathers the save-key strings in one place as compile-time constants, usable without creating a
 * Key. The string, not the constant's name, identifies the stored entry, so a constant can be
 * renamed freely, whereas changing its text leaves existing saves unread under the new key.
 */
#pragma once

namespace Reachling::Data {

// The keys of the save files. Some are reserved: written by no behaviour, kept so that a key
// is never reused with another meaning.
struct Key {
    static constexpr const char* BEST_SCORE = "bestScore";
    static constexpr const char* CURRENT_THEME = "currentTheme";
    static constexpr const char* CURRENT_LEVEL = "currentLevel";
    static constexpr const char* CURRENT_BACKGROUND = "currentBackground";
    // The stored text differs from the constant's name here, so search save data for
    // completedGameStatus.
    static constexpr const char* COMPLETED_THEMES = "completedGameStatus";
    static constexpr const char* SNAKE_INDEX = "snakeIndex";
    static constexpr const char* EXTRA_SNAKE_INDEX = "extraSnakeIndex";
    static constexpr const char* WITH_EXTRA_SNAKE = "withExtraSnake";
    static constexpr const char* COLLECTIBLES = "collectibles";
    // The leading punctuation is part of the string and has to stay exactly as written.
    static constexpr const char* DIFFICULTY = "?tag=difficulty";
    static constexpr const char* REWARDED_AD_COUNT = "rewardedAdCount";
    static constexpr const char* INSTALLED = "installed";
    static constexpr const char* COLD_START = "coldStart";
    // The trailing semicolon belongs to the string, which keeps it distinct from the key below.
    static constexpr const char* STORE_ITEM = "store;";
    static constexpr const char* STORE_ITEM_ADS_WATCHED = "storeAdsWatched";
    static constexpr const char* DAILY_REWARD = "dailyReward";
    static constexpr const char* LANGUAGE_SET = "languageSet";
    static constexpr const char* SOUND_MUTED = "soundMuted";
    static constexpr const char* COLOR_BLIND_PALETTE = "colorBlindPalette";
    static constexpr const char* REDUCED_MOTION = "reducedMotion";
    static constexpr const char* HAPTICS_ON = "hapticsOn";
};

}  // namespace Reachling::Data
