#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/core/Enums.h"
#include "game/levels/LevelGroup.h"

namespace Reachling {

// Chooses each theme's background: its list in order the first time through, then at random
// without showing the same one twice in a row. The place in every list is kept in the save
// file "backgrounds.txt", saved at every choice.
class BackgroundSetter : public engine::Component {
public:
    const LevelGroup* levelGroup = nullptr;
    int rock1Index = 0, rock2Index = 0, rock3Index = 0, rock4Index = 0, rock5Index = 0,
        grassIndex = 0, sandIndex = 0, mud1Index = 0, mud2Index = 0, iceIndex = 0;
    bool completedRock1 = false, completedRock2 = false, completedRock3 = false,
         completedRock4 = false, completedRock5 = false, completedGrass = false,
         completedSand = false, completedMud1 = false, completedMud2 = false, completedIce = false;
    std::string dataPath = "backgrounds.txt";
    // The save keys by slot; the slots run rock1..rock5, grass, sand, mud1, mud2, ice, which
    // is not the theme enum's order.
    std::array<std::string, 10> indexTags = {"?tag=rock1", "?tag=rock2", "?tag=rock3", "?tag=rock4",
                                             "?tag=rock5", "?tag=grass", "?tag=sand",  "?tag=mud1",
                                             "?tag=mud2",  "?tag=ice"};
    std::array<std::string, 10> stateTags = {
        "?tag=rock1Complete", "?tag=rock2Complete", "?tag=rock3Complete", "?tag=rock4Complete",
        "?tag=rock5Complete", "?tag=grassComplete", "?tag=sandComplete",  "?tag=mud1Complete",
        "?tag=mud2Complete",  "?tag=iceComplete"};

    // The background for `_theme`, and the theme's place moved on and saved; an empty
    // reference when the theme has no backgrounds.
    engine::TemplateRef SetBackground(LevelTheme _theme);
    // The background SetBackground(_theme) will give next, without moving the theme on.
    engine::TemplateRef NextBackground(LevelTheme _theme);

    // The save slot of a theme.
    static int Slot(LevelTheme theme);

private:
    engine::TemplateRef NewBackground(int& _index, const std::vector<engine::TemplateRef>& list,
                                      int _tagIndex, bool& _completedState);
    int Randomize(int _currentIndex, int _range);
    // A saved place past the list's end (the list got shorter) or before its start starts over.
    static int Place(int _index, int count) { return _index >= count || _index < 0 ? 0 : _index; }
    void Load();
    int LoadIndex(int _tagIndex);
    bool LoadState(int _tagIndex);
    void Save(int _index, bool _completedState, int _tagIndex);
    int* IndexOf(int slot);
    bool* CompletedOf(int slot);
    // The save address of a tag, in storage kept between calls: every set-up reads twenty.
    const std::string& Address(const std::string& tag);

    std::string address_;
};

}  // namespace Reachling
