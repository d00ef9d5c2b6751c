/*
 * Names the sound groups for game events and the pitch limits of the combo sound, with a default
 * for each value. The structs offer their fields to a visitor through VisitFields, and
 * AudioSettings offers the other five as nested fields. The quoted names are what the visitor
 * sees, so renaming a member alone changes nothing for it.
 */
#pragma once

#include <string>

#include "engine/core/Settings.h"

namespace Reachling::Settings {

// Sound groups of the target ratings.
struct TargetSoundEffects {
    std::string good = "Target_Good";
    std::string great = "Target_Great";
    std::string perfect = "Target_Perfect";
    std::string perfectCombo = "Target_PerfectCombo";
    std::string failed = "Target_Failed";

    // Templated on the visitor, so one field list serves different passes over the settings. A
    // member missing from the list is not seen by a visitor and keeps its default.
    template <class V>
    void VisitFields(V& v) {
        v("good", good);
        v("great", great);
        v("perfect", perfect);
        v("perfectCombo", perfectCombo);
        v("failed", failed);
    }
};

struct LevelSoundEffects {
    std::string levelComplete = "Level_Complete";
    std::string newHighScore = "Level_NewHighScore";

    template <class V>
    void VisitFields(V& v) {
        v("levelComplete", levelComplete);
        v("newHighScore", newHighScore);
    }
};

struct SnakeSoundEffects {
    std::string snakeGrowing = "Snake_Growing";
    std::string snakeFolding = "Snake_Folding";

    template <class V>
    void VisitFields(V& v) {
        v("snakeGrowing", snakeGrowing);
        v("snakeFolding", snakeFolding);
    }
};

struct BossSoundEffects {
    std::string bossBattleStart = "Boss_BattleStart";
    std::string newSnakeReward = "Boss_NewSnakeReward";

    template <class V>
    void VisitFields(V& v) {
        v("bossBattleStart", bossBattleStart);
        v("newSnakeReward", newSnakeReward);
    }
};

// The pitch steps of the Perfect-combo sound.
struct GeneralSettings {
    // The defaults 0.1 and 2.5 lie inside the ranges that CheckFields accepts.
    float perfectComboHitPitchIncrement = 0.1f;
    float perfectComboHitMaxPitch = 2.5f;

    template <class V>
    void VisitFields(V& v) {
        v("perfectComboHitPitchIncrement", perfectComboHitPitchIncrement);
        v("perfectComboHitMaxPitch", perfectComboHitMaxPitch);
    }
    bool CheckFields(engine::SettingsReader& reader) const {
        // When the check of the increment returns false, && skips the second one, so a single pass
        // meets at most one of the two failures. The lower bound of 0.1 keeps a maximum pitch of
        // zero from passing.
        return reader.CheckRange("perfectComboHitPitchIncrement", perfectComboHitPitchIncrement, 0,
                                 1) &&
               reader.CheckRange("perfectComboHitMaxPitch", perfectComboHitMaxPitch, 0.1, 4);
    }
};

// The sound groups the game's events play, by theme.
struct AudioSettings {
    TargetSoundEffects targetSFX;
    LevelSoundEffects levelSFX;
    SnakeSoundEffects snakeSFX;
    BossSoundEffects bossSFX;
    GeneralSettings generalSettings;

    // Passes whole groups as nested fields. The pitch ranges are checked by GeneralSettings, not
    // here.
    template <class V>
    void VisitFields(V& v) {
        v("targetSFX", targetSFX);
        v("levelSFX", levelSFX);
        v("snakeSFX", snakeSFX);
        v("bossSFX", bossSFX);
        v("generalSettings", generalSettings);
    }
};

}  // namespace Reachling::Settings
