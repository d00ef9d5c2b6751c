#pragma once

namespace Reachling {

// A text the code shows: its key in the string tables and the English the code supplies.
struct TextKey {
    const char* key;
    const char* english;
};

// Every key the code looks up. The tables must hold each of them; a test checks that they do.
namespace TextKeys {
inline constexpr TextKey kScore{"score", "SCORE"};
inline constexpr TextKey kContinue{"continue", "CONTINUE?"};
inline constexpr TextKey kContinuePercentPassed{"continue_percent_passed", "{0} PASSED!"};
inline constexpr TextKey kLevelCompleteHeading{"level_complete", "LEVEL {0}\nCOMPLETE!"};
inline constexpr TextKey kLevelCompleteReward{"level_complete", "LEVEL {0} COMPLETE!"};
inline constexpr TextKey kHitPerfect{"hit_perfect", "PERFECT"};
inline constexpr TextKey kHitGreat{"hit_great", "GREAT!"};
inline constexpr TextKey kHitGood{"hit_good", "GOOD!"};
inline constexpr TextKey kSoundOn{"settings_sound_on", "Sound On"};
inline constexpr TextKey kSoundOff{"settings_sound_off", "Sound Off"};
// The screens' fixed labels.
inline constexpr TextKey kBossBattle{"boss_battle", "BOSS BATTLE!"};
inline constexpr TextKey kNewBest{"new_best", "NEW BEST!"};
inline constexpr TextKey kCombo{"combo", "COMBO"};
inline constexpr TextKey kGameOver{"game_over", "GAME OVER"};
inline constexpr TextKey kBest{"best", "BEST"};
inline constexpr TextKey kNoAds{"no_ads", "No advertisement to watch right now"};
inline constexpr TextKey kTapToContinue{"tap_to_continue", "TAP TO CONTINUE"};
inline constexpr TextKey kWellPlayed{"well_played", "WELL PLAYED!"};
inline constexpr TextKey kContinueButton{"continue_button", "CONTINUE"};
inline constexpr TextKey kNoThanks{"no_thanks", "NO THANKS"};
// The mark on every button that plays an advertisement, and the house advertisement's texts.
inline constexpr TextKey kAdBadge{"ad_badge", "AD"};
inline constexpr TextKey kHouseAdSponsor{"house_ad_sponsor", "FROM THE MAKERS OF REACHLING"};
inline constexpr TextKey kHouseAdTitle{"house_ad_title", "STRETCH FURTHER"};
inline constexpr TextKey kHouseAdLine{"house_ad_line", "Hold, let go, land it!"};
inline constexpr TextKey kHouseAdRewardHint{"house_ad_reward_hint",
                                            "Reward when the ring runs out"};
// The store.
inline constexpr TextKey kStorePlay{"store_play", "PLAY"};
inline constexpr TextKey kStoreTitle{"store_title", "CHARACTERS"};
// The settings and language screens.
inline constexpr TextKey kSettingsTitle{"settings_title", "SETTINGS"};
inline constexpr TextKey kLanguageTitle{"language_title", "LANGUAGE"};
inline constexpr TextKey kAccessibilityTitle{"accessibility_title", "ACCESSIBILITY"};
inline constexpr TextKey kColorBlindPalette{"settings_color_blind", "Colour-blind mode"};
inline constexpr TextKey kReducedMotion{"settings_reduced_motion", "Reduced motion"};
inline constexpr TextKey kVibration{"settings_vibration", "Vibration"};
// Each table's own language, as its speakers write it.
inline constexpr TextKey kLanguageName{"language_name", "English"};

inline constexpr TextKey kAll[] = {
    kScore,
    kContinue,
    kContinuePercentPassed,
    kLevelCompleteHeading,
    kLevelCompleteReward,
    kHitPerfect,
    kHitGreat,
    kHitGood,
    kSoundOn,
    kSoundOff,
    kBossBattle,
    kNewBest,
    kCombo,
    kGameOver,
    kBest,
    kNoAds,
    kTapToContinue,
    kWellPlayed,
    kContinueButton,
    kNoThanks,
    kAdBadge,
    kHouseAdSponsor,
    kHouseAdTitle,
    kHouseAdLine,
    kHouseAdRewardHint,
    kStorePlay,
    kStoreTitle,
    kSettingsTitle,
    kLanguageTitle,
    kAccessibilityTitle,
    kColorBlindPalette,
    kReducedMotion,
    kVibration,
    kLanguageName,
};
}  // namespace TextKeys

}  // namespace Reachling
