#pragma once

#include <cstdint>

namespace Reachling {

enum class GameState : int32_t { Play = 0, Paused = 1, Transitioning = 2 };

enum class HitResult : int32_t { Good = 0, Great = 1, Perfect = 2, Fail = 3 };

enum class TargetSize : int32_t { Small = 0, Medium = 1, Wide = 2 };

enum class LevelType : int32_t { Easy = 0, Moderate = 1, Hard = 2 };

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

const char* ToString(GameState value);
const char* ToString(HitResult value);
const char* ToString(TargetSize value);
const char* ToString(LevelType value);
const char* ToString(LevelTheme value);
const char* ToString(LanguageSet value);

}  // namespace Reachling
