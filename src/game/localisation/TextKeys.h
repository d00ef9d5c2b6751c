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
};
}  // namespace TextKeys

}  // namespace Reachling
