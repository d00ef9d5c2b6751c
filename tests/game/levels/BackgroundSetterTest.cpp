/*
 * Checks how a theme's next background is chosen: first in list order, then at random with no
 * immediate repeat. Tests fill the lists in the shared group, which the setter reads through a
 * pointer, and then make choices directly or through Walk. Place and completion are kept in a save
 * store under a temporary directory, so a choice leaves state behind that later choices, fresh
 * stores and new setters pick up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/save/SaveStore.h"
#include "game/levels/BackgroundSetter.h"
#include "game/levels/LevelGroup.h"

namespace Reachling {
namespace {

// Names(3) gives bg0, bg1, bg2. The numbers restart for each list, so a name identifies a place in
// a list but not the theme it came from.
std::vector<engine::TemplateRef> Names(int count) {
    std::vector<engine::TemplateRef> list;
    for (int i = 0; i < count; ++i) {
        list.push_back({"bg" + std::to_string(i)});
    }
    return list;
}

class BackgroundSetterTest : public ::testing::Test {
protected:
    BackgroundSetterTest() {
        // Emptied before the store is pointed at it, because a place left by an earlier run with
        // the same process id would start a walk in the middle of its list.
        std::filesystem::remove_all(dir);
        engine.Module<engine::SaveStore>().SetDirectory(dir);
        setter.levelGroup = &group;
    }
    ~BackgroundSetterTest() override { std::filesystem::remove_all(dir); }

    // These are real choices that move the theme's saved place on, so a second Walk continues
    // where the first stopped.
    std::vector<std::string> Walk(LevelTheme theme, int times) {
        std::vector<std::string> shown;
        for (int i = 0; i < times; ++i) {
            shown.push_back(setter.SetBackground(theme).name);
        }
        return shown;
    }

    // The process id keeps test programs running at the same time out of each other's saves.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("reachling-backgrounds-" + std::to_string(::getpid()));
    engine::Engine engine;
    LevelGroup group;
    // Has to stay declared below the engine, since members are initialised in declaration order
    // and this one creates its object in it.
    BackgroundSetter& setter = engine.CreateObject("LevelManager").AddComponent<BackgroundSetter>();
};

TEST_F(BackgroundSetterTest, WalksTheListInOrderThenAtRandomWithoutRepeats) {
    group.grassBackgrounds = Names(3);
    std::vector<std::string> shown = Walk(LevelTheme::grass, 40);
    EXPECT_EQ(shown[0], "bg0");
    EXPECT_EQ(shown[1], "bg1");
    EXPECT_EQ(shown[2], "bg2");
    // Starts at 1 so that the step from the ordered part to the random one, shown[2] to shown[3],
    // is compared as well.
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NE(shown[i], shown[i - 1]) << "at choice " << i;
    }
    EXPECT_TRUE(setter.completedGrass);
}

TEST_F(BackgroundSetterTest, AListOfOneAlwaysGivesItsOnlyBackground) {
    group.iceBackgrounds = Names(1);
    for (const std::string& name : Walk(LevelTheme::ice, 4)) {
        EXPECT_EQ(name, "bg0");
    }
    // Four choices from a list of one leave the place at 1, the list's length, and not at 4. The
    // fallback of 0 would show up if nothing had been saved.
    EXPECT_EQ(engine.Module<engine::SaveStore>().Load("backgrounds.txt?tag=ice", 0), 1);
}

TEST_F(BackgroundSetterTest, ASavedPlacePastTheEndStartsAgainAtTheFirst) {
    group.rock2Backgrounds = Names(2);
    // A list of two has places 0 and 1, so 7 is out of range, as after a list was shortened.
    engine.Module<engine::SaveStore>().Save("backgrounds.txt?tag=rock2", int32_t{7});
    EXPECT_EQ(setter.SetBackground(LevelTheme::rock2).name, "bg0");
}

// The set-up converts the next theme's background ahead by asking which it will be: the
// answer must be what the next choice gives, in order, at random, past the list's end, and
// asking must not move the theme on.
TEST_F(BackgroundSetterTest, TheNextBackgroundIsTheOneTheNextChoiceGives) {
    group.sandBackgrounds = Names(3);
    group.iceBackgrounds = Names(1);
    group.rock2Backgrounds = Names(2);
    engine.Module<engine::SaveStore>().Save("backgrounds.txt?tag=rock2", int32_t{7});
    for (LevelTheme theme : {LevelTheme::sand, LevelTheme::ice, LevelTheme::rock2}) {
        // For the list of three, twelve rounds cover three ordered choices and nine random ones.
        for (int i = 0; i < 12; ++i) {
            std::string next = setter.NextBackground(theme).name;
            // Asking twice matters in the random part: the pick must already be settled by the
            // first question, or the two answers could differ.
            EXPECT_EQ(setter.NextBackground(theme).name, next);
            EXPECT_EQ(setter.SetBackground(theme).name, next) << "choice " << i;
        }
    }
    EXPECT_TRUE(setter.NextBackground(LevelTheme::mud2).empty());
}

TEST_F(BackgroundSetterTest, AThemeWithoutBackgroundsGivesNone) {
    EXPECT_TRUE(setter.SetBackground(LevelTheme::mud2).empty());
}

// The slots run rock1..rock5, grass, sand, mud1, mud2, ice, unlike the theme enum; a theme's
// place must be read back from the keys it was saved under, in later sessions too.
TEST_F(BackgroundSetterTest, EachThemeKeepsItsPlaceUnderItsOwnKeys) {
    struct Case {
        LevelTheme theme;
        // A pointer to member, so one table can name a different list of the same group in each
        // row.
        std::vector<engine::TemplateRef> LevelGroup::*list;
        const char* key;
    };
    const Case cases[] = {{LevelTheme::rock1, &LevelGroup::rock1Backgrounds, "rock1"},
                          {LevelTheme::rock5, &LevelGroup::rock5Backgrounds, "rock5"},
                          {LevelTheme::grass, &LevelGroup::grassBackgrounds, "grass"},
                          {LevelTheme::sand, &LevelGroup::sandBackgrounds, "sand"},
                          {LevelTheme::mud1, &LevelGroup::mud1Backgrounds, "mud1"},
                          {LevelTheme::mud2, &LevelGroup::mud2Backgrounds, "mud2"},
                          {LevelTheme::ice, &LevelGroup::iceBackgrounds, "ice"}};
    for (const Case& c : cases) {
        group.*c.list = Names(3);
        Walk(c.theme, 1);
        // A second store on the same directory sees what was written to disk, not what the
        // engine's own store holds in memory.
        engine::SaveStore reread(dir);
        std::string address = std::string("backgrounds.txt?tag=") + c.key;
        EXPECT_EQ(reread.Load(address, 0), 1) << c.key;
        // The fallback is the opposite of the expected value, so a missing key fails here. After
        // one of three choices the flag must be stored as false.
        EXPECT_FALSE(reread.Load(address + "Complete", true)) << c.key;
        // One choice and two more reach the end of the list of three, which sets the completed
        // flag.
        Walk(c.theme, 2);
        engine::SaveStore after(dir);
        EXPECT_TRUE(after.Load(address + "Complete", false)) << c.key;
    }
    // A new session (a new setter) reads the completed flag: the grass walk stays random.
    BackgroundSetter& later = engine.CreateObject("Later").AddComponent<BackgroundSetter>();
    // The new setter shares the engine's store. Grass was walked to its end above, while rock2 is
    // not among the cases and so has no completed flag to read.
    later.levelGroup = &group;
    later.SetBackground(LevelTheme::grass);
    EXPECT_TRUE(later.completedGrass);
    EXPECT_FALSE(later.completedRock2);
}

}  // namespace
}  // namespace Reachling
