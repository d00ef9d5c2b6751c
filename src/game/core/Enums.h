/*
 * Defines the game's shared enums and two separate ways of naming their values. The constexpr
 * tables pair values with the text used in files, and the SettingNames overloads hand out the
 * right table for an enum type. The ToString functions index their own lists by numeric value, so
 * a new or moved enumerator has to be changed in both places.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Settings.h"

namespace Reachling {

enum class GameState : int32_t { Play = 0, Paused = 1, Transitioning = 2 };

enum class HitResult : int32_t { Good = 0, Great = 1, Perfect = 2, Fail = 3 };

enum class TargetSize : int32_t { Small = 0, Medium = 1, Wide = 2 };

enum class LevelType : int32_t { Easy = 0, Moderate = 1, Hard = 2 };

// Values count up from 0, so rock1 is 0 and ice is 9; ToString relies on this order.
enum class LevelTheme : int32_t { rock1, rock2, rock3, rock4, rock5, grass, mud1, mud2, sand, ice };

enum class LanguageSet : int32_t {
    english = 0,
    chinese = 1,
    spanish = 2,
    korean = 3,
    portuguese = 4,
    japanese = 5,
    german = 6
};

// Names in settings and level files.
inline constexpr engine::EnumName<TargetSize> kTargetSizeNames[] = {
    {TargetSize::Small, "Small"}, {TargetSize::Medium, "Medium"}, {TargetSize::Wide, "Wide"}};
// The argument's value is unused; its type alone picks the table. Being in the enum's own
// namespace lets argument-dependent lookup find the overload from other namespaces.
inline const auto& SettingNames(TargetSize) {
    return kTargetSizeNames;
}
inline constexpr engine::EnumName<LevelType> kLevelTypeNames[] = {
    {LevelType::Easy, "Easy"}, {LevelType::Moderate, "Moderate"}, {LevelType::Hard, "Hard"}};
inline const auto& SettingNames(LevelType) {
    return kLevelTypeNames;
}
inline constexpr engine::EnumName<LevelTheme> kLevelThemeNames[] = {
    {LevelTheme::rock1, "rock1"}, {LevelTheme::rock2, "rock2"}, {LevelTheme::rock3, "rock3"},
    {LevelTheme::rock4, "rock4"}, {LevelTheme::rock5, "rock5"}, {LevelTheme::grass, "grass"},
    {LevelTheme::mud1, "mud1"},   {LevelTheme::mud2, "mud2"},   {LevelTheme::sand, "sand"},
    {LevelTheme::ice, "ice"}};
inline const auto& SettingNames(LevelTheme) {
    return kLevelThemeNames;
}
// ParseLanguage searches this table as well, so a language left out here cannot be parsed.
inline constexpr engine::EnumName<LanguageSet> kLanguageSetNames[] = {
    {LanguageSet::english, "english"},       {LanguageSet::chinese, "chinese"},
    {LanguageSet::spanish, "spanish"},       {LanguageSet::korean, "korean"},
    {LanguageSet::portuguese, "portuguese"}, {LanguageSet::japanese, "japanese"},
    {LanguageSet::german, "german"}};
inline const auto& SettingNames(LanguageSet) {
    return kLanguageSetNames;
}

const char* ToString(GameState value);
const char* ToString(HitResult value);
const char* ToString(TargetSize value);
const char* ToString(LevelType value);
const char* ToString(LevelTheme value);
const char* ToString(LanguageSet value);

// The language a lower-case name such as "german" names; false for anything else.
bool ParseLanguage(std::string_view name, LanguageSet& language);

}  // namespace Reachling
