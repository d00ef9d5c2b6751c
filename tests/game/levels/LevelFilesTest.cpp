/*
 * Tests level files at three depths: the shipped ones load and are playable, malformed documents
 * are refused with an error naming the place, and levels built in code draw the expected problem
 * from the checks. Loading turns JSON into a LevelData or one error made of file, key path and
 * message. Checking then measures a loaded level against LevelCheckLimits and collects its
 * problems in a report. The fault tables start each row from a valid level and change one thing,
 * so a message can be traced to its cause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelData.h"

namespace Reachling {
namespace {

using engine::Vector2;

// Many of these tests fail loads on purpose, so log output to stderr is switched off while they
// run. The destructor switches it back on even when an ASSERT leaves the test early; the setting
// is static and would otherwise carry over into later tests.
class QuietLog : public ::testing::Test {
protected:
    QuietLog() { engine::Log::SetStderrEnabled(false); }
    ~QuietLog() override { engine::Log::SetStderrEnabled(true); }
};

// One problem per line for failure messages. No problems give an empty string, which the tests
// also use as their sign of a clean report.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// ---- The shipped levels -------------------------------------------------------------------

class LevelFilesTest : public QuietLog {};

TEST_F(LevelFilesTest, TheTutorialAndSixLevelsShip) {
    std::vector<std::string> names;
    for (const std::string& path : LevelFilesIn(REACHLING_ASSETS_DIR "/levels")) {
        names.push_back(std::filesystem::path(path).filename().string());
    }
    ASSERT_FALSE(names.empty());
    // Plain name order would put "level_01.json" before "tutorial.json", so the listing has to
    // place the tutorial first by a rule of its own.
    EXPECT_EQ(names.front(), "tutorial.json") << "the tutorial comes first";
    // Looks the names up instead of comparing the whole list, so further levels can be added
    // without breaking this test.
    for (const char* level : {"level_01.json", "level_02.json", "level_03.json", "level_04.json",
                              "level_05.json", "level_06.json"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), level), names.end()) << level;
    }
}

TEST_F(LevelFilesTest, EveryShippedLevelPassesTheChecks) {
    LevelCheckLimits limits;
    // The limits come from the shipped settings and not from defaults, so a change to the
    // character's reach that makes a level unplayable fails here.
    engine::SettingsResult loaded = LoadLevelCheckLimits(REACHLING_ASSETS_DIR, limits);
    ASSERT_TRUE(loaded) << loaded.error;
    for (const std::string& path : LevelFilesIn(REACHLING_ASSETS_DIR "/levels")) {
        LevelCheckReport report = CheckLevelFile(path, limits);
        // An EXPECT, so one run reports the problems of all bad levels and not just the first.
        EXPECT_TRUE(report.ok()) << Joined(report.problems);
    }
}

TEST_F(LevelFilesTest, ReachComesFromTheCharacterSettings) {
    std::filesystem::path assets = std::filesystem::temp_directory_path() /
                                   ("reachling_level_check_" + std::to_string(::getpid()));
    // A small assets folder holding only the character's settings, to show which limits are read
    // from files and which keep their defaults.
    std::filesystem::create_directories(assets / "characters");
    std::ofstream(assets / "characters" / "snake_settings.json") << R"({"maxLength": 12})";
    LevelCheckLimits limits;
    ASSERT_TRUE(LoadLevelCheckLimits(assets.string(), limits));
    EXPECT_EQ(limits.maxLength, 12);
    EXPECT_EQ(limits.targetHalfWidth, LevelCheckLimits{}.targetHalfWidth)
        << "no target settings there";

    // Opening the file again truncates it, so the wrong type is now its only content. The error
    // has to name the key.
    std::ofstream(assets / "characters" / "snake_settings.json") << R"({"maxLength": "long"})";
    engine::SettingsResult broken = LoadLevelCheckLimits(assets.string(), limits);
    EXPECT_NE(broken.error.find("maxLength"), std::string::npos) << broken.error;
    std::filesystem::remove_all(assets);
}

// ---- Malformed level documents ------------------------------------------------------------

// A level that loads: one step on flat ground.
nlohmann::json ValidDocument() {
    // The smallest document the malformed cases can start from; keys left out here take their
    // defaults.
    return nlohmann::json::parse(R"({
        "startPoint": [0, 0],
        "ground": {"surface": [[-5, 0], [10, 0]]},
        "steps": [{"points": [[3, 0]], "target": {"position": [5, 0]}}]
    })");
}

// Every call edits a fresh copy of the valid document, so a case carries its own fault and nothing
// from the cases before it.
std::string Edited(const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json document = ValidDocument();
    edit(document);
    return document.dump();
}

class LevelDataLoadTest : public QuietLog {};

// The baseline for the table below: if this document stopped loading, the malformed cases could
// fail for a reason that has nothing to do with their edits.
TEST_F(LevelDataLoadTest, ValidDocumentLoads) {
    LevelData level;
    engine::SettingsResult result =
        LoadLevelDataFromString(ValidDocument().dump(), level, "ok.json");
    ASSERT_TRUE(result) << result.error;
    ASSERT_EQ(level.steps.size(), 1u);
    EXPECT_EQ(level.steps[0].target.position, Vector2(5, 0));
}

TEST_F(LevelDataLoadTest, MalformedDocumentsNameThePlaceAndTheProblem) {
    using json = nlohmann::json;
    struct Case {
        const char* name;
        std::string text;
        // Matched as a part of the error, so a row may leave out the file name or the end of the
        // message. The path spells array positions in brackets, as in steps[0].points[0].
        const char* fragment;
    };
    const Case cases[] = {
        {"not JSON", R"({"steps": [)", "bad.json: "},
        {"unknown key", Edited([](json& d) { d["stepz"] = json::array(); }),
         "bad.json: stepz: unknown key"},
        {"misspelt nested key", Edited([](json& d) {
             // The misspelt key is added beside the correct one, so the target still has a
             // position and the unknown key is the only fault.
             d["steps"][0]["target"]["positon"] = {5, 0};
         }),
         "steps[0].target.positon: unknown key"},
        {"point as text", Edited([](json& d) { d["startPoint"] = "left"; }),
         "startPoint: expected [x, y]"},
        {"point with one number", Edited([](json& d) { d["steps"][0]["points"][0] = {3}; }),
         "steps[0].points[0]: expected"},
        {"unknown theme", Edited([](json& d) { d["levelTheme"] = "lava"; }),
         "levelTheme: expected"},
        {"unknown target size", Edited([](json& d) { d["steps"][0]["target"]["size"] = "Huge"; }),
         "steps[0].target.size: expected"},
        {"no steps", Edited([](json& d) { d["steps"] = json::array(); }),
         "steps: a level needs at least one step"},
        {"surface of one point", Edited([](json& d) {
             d["ground"]["surface"] = {{0, 0}};
         }),
         "ground.surface: expected at least two points"},
        {"surface running right to left", Edited([](json& d) {
             d["ground"]["surface"] = {{10, 0}, {-5, 0}};
         }),
         "ground.surface[1]: the surface must run left to right"},
        {"surface starting under the bottom", Edited([](json& d) {
             // Only the first point is moved. The document gives no bottom, so y = -20 is measured
             // against the default one.
             d["ground"]["surface"][0] = {-5, -20};
         }),
         "ground.surface[0]: the surface must lie above ground.bottom"},
        {"bottom level with the surface", Edited([](json& d) { d["ground"]["bottom"] = 0; }),
         "ground.surface[0]: the surface must lie above ground.bottom"},
        {"step without points", Edited([](json& d) { d["steps"][0]["points"] = json::array(); }),
         "steps[0].points: a step needs at least one ground point"},
        {"step revealing itself", Edited([](json& d) { d["steps"][0]["target"]["targets"] = {0}; }),
         "steps[0].target.targets: step 0 is not a later step of this level"},
        // The boss stands on a waypoint and moves between them: none at all is no boss level.
        {"boss target without waypoints",
         Edited([](json& d) { d["steps"][0]["target"]["isBossTarget"] = true; }),
         "steps[0].target.bossTargetPoints: a boss target needs at least one waypoint"},
        {"two extra camera points", Edited([](json& d) {
             d["steps"][0]["target"]["additionalCameraTarget"] = {{1, 1}, {2, 2}};
         }),
         "steps[0].target.additionalCameraTarget: expected at most one point"},
        // Far coordinates gave a NaN zoom and NaN bot lengths: a blank screen.
        {"coordinate near float's limit", Edited([](json& d) {
             // 3.4e38 still fits in a float, so it is read as a number and only then stopped by
             // the coordinate range.
             d["steps"][0]["target"]["position"] = {3.4e38, 0};
         }),
         "steps[0].target.position.x: expected a value from -10000 to 10000, got 3.4e+38"},
        {"coordinate past float", Edited([](json& d) {
             // 1e39 is past the largest float, about 3.4028e38, so it is refused while being read,
             // before the range is looked at.
             d["startPoint"] = {0, 1e39};
         }),
         "startPoint[1]: expected a number within float range"},
        {"far surface point", Edited([](json& d) {
             // Twice the allowed 10000; the x of 20000 still runs left to right, so only the range
             // is broken.
             d["ground"]["surface"][1] = {20000, 0};
         }),
         "ground.surface[1].x: expected a value from -10000 to 10000, got 20000"},
        {"far bottom", Edited([](json& d) { d["ground"]["bottom"] = -1e6; }),
         "ground.bottom: expected a value from -10000 to 10000, got -1e+06"},
        {"moving target that never moves",
         Edited([](json& d) { d["steps"][0]["target"]["movingTarget"]["speed"] = 0; }),
         "steps[0].target.movingTarget.speed: expected a value from 0.01 to 1000, got 0"},
        {"too many surface points", Edited([](json& d) {
             json surface = json::array();
             for (int i = 0; i <= 1000; ++i) {
                 // Counting from 0 to 1000 inclusive gives 1001 points, one over the limit. Steps
                 // of 0.01 keep x rising and no larger than 10, so the number of points is the
                 // only thing wrong.
                 surface.push_back({i * 0.01, 0});
             }
             d["ground"]["surface"] = surface;
         }),
         "ground.surface: expected at most 1000 points, got 1001"},
        {"too many steps", Edited([](json& d) {
             json steps = json::array();
             // 0 to 200 inclusive makes 201 copies of the valid step, again one too many.
             for (int i = 0; i <= 200; ++i) {
                 steps.push_back(d["steps"][0]);
             }
             d["steps"] = steps;
         }),
         "steps: expected at most 200 steps, got 201"},
        {"too many points in a step", Edited([](json& d) {
             json points = json::array();
             for (int i = 0; i <= 100; ++i) {
                 points.push_back({i * 0.01, 0});
             }
             d["steps"][0]["points"] = points;
         }),
         "steps[0].points: expected at most 100 points, got 101"},
    };
    for (const Case& c : cases) {
        LevelData level;
        // A marker that shows whether a failed load wrote to the caller's level; it has to survive
        // every case.
        level.name = "untouched";
        engine::SettingsResult result = LoadLevelDataFromString(c.text, level, "bad.json");
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error.find(c.fragment), std::string::npos)
            << c.name << ": " << result.error;
        EXPECT_EQ(level.name, "untouched")
            << c.name << ": a failed load leaves the level as it was";
    }
}

TEST_F(LevelDataLoadTest, MissingFileNamesTheFile) {
    LevelData level;
    engine::SettingsResult result = LoadLevelData("/nonexistent/level_99.json", level);
    // Only the path is looked for, which leaves the wording of the reason free.
    EXPECT_NE(result.error.find("/nonexistent/level_99.json"), std::string::npos) << result.error;
}

// ---- The checks ---------------------------------------------------------------------------

// Flat ground to x = 3, a drop of 1 there, the first target at x = 6, a rise of 1 at x = 9 and
// the second target at x = 12. Each step's path is 3 + 1 + 3 long.
LevelData DropAndRise() {
    LevelData level;
    level.startPoint = {0, 0};
    // Two points with the same x make a vertical wall: the surface may go straight up or down, but
    // not back to the left.
    level.ground.surface = {{-5, 0}, {3, 0}, {3, -1}, {9, -1}, {9, 0}, {40, 0}};
    level.steps.resize(2);
    level.steps[0].points = {{3, 0}, {3, -1}};
    level.steps[0].target.position = {6, -1};
    level.steps[1].points = {{9, -1}, {9, 0}};
    level.steps[1].target.position = {12, 0};
    return level;
}

TEST(LevelCheckTest, PlayableLevelPassesWithItsPathLengthsAndBends) {
    LevelCheckReport report = CheckLevel(DropAndRise(), "good.json", {});
    EXPECT_TRUE(report.ok()) << Joined(report.problems);
    // Whole-number lengths are exact in floats, so the lists can be compared directly. The first
    // is (0, 0) to (3, 0), down to (3, -1) and on to (6, -1): 3 + 1 + 3 = 7.
    EXPECT_EQ(report.pathLengths, (std::vector<float>{7, 7}));
    EXPECT_EQ(report.drops, 1);
    // The two paths have six legs between them; the drop is one, and 5 matches the rest.
    EXPECT_EQ(report.levelStretches, 5) << "the rise counts as a single bend";
}

TEST(LevelCheckTest, PathLengthStartsFromWhereTheCharacterStands) {
    // A hit a little right of the first target's centre leaves less ground to the second.
    EXPECT_FLOAT_EQ(PathLengthToTarget(DropAndRise(), 1, {6.25f, -1}), 6.75f);
    // From the start point itself the result is the 7 that the report gives for this step.
    EXPECT_FLOAT_EQ(PathLengthToTarget(DropAndRise(), 0, {0, 0}), 7);
}

// An edit may upset more than one rule, so the expected message is searched for among all the
// problems and need not be the only one.
TEST(LevelCheckTest, FaultsAreReportedAtTheirPlace) {
    struct Case {
        const char* name;
        std::function<void(LevelData&)> edit;
        const char* fragment;
    };
    const Case cases[] = {
        {"start in the air",
         [](LevelData& l) {
             l.startPoint = {0, 1};
         },
         "bad.json: startPoint: (0, 1) is not on the ground"},
        {"point off the ground",
         [](LevelData& l) {
             // At x = 4 the surface is already down at -1, so the point hangs half a unit above
             // it.
             l.steps[0].points[1] = {4, -0.5f};
         },
         "bad.json: steps[0].points[1]: (4, -0.5) is not on the ground surface"},
        {"points right to left",
         [](LevelData& l) {
             l.steps[0].points = {{3, -1}, {2, 0}};
         },
         "steps[0].points[1]: (2, 0) lies left of the point before it (3, -1)"},
        {"point behind the stand",
         [](LevelData& l) {
             // After the first hit the character stands at the first target, x = 6, so a point at
             // 5 would lead it backwards.
             l.steps[1].points.insert(l.steps[1].points.begin(), Vector2{5, -1});
         },
         "steps[1].points[0]: (5, -1) lies left of where the character stands (6, -1)"},
        {"repeated corner",
         [](LevelData& l) {
             l.steps[0].points = {{3, 0}, {3, 0}, {3, -1}};
         },
         "steps[0].points[1]: (3, 0) repeats the point before it"},
        {"target in the air",
         [](LevelData& l) {
             l.steps[1].target.position = {12, 0.5f};
         },
         "steps[1].target.position: (12, 0.5) is not on the ground surface"},
        {"target over a ledge",
         [](LevelData& l) {
             // The rise at x = 9 is only 0.5 from the target's centre, so it falls under the
             // target's width even though the centre itself is on the ground.
             l.steps[0].target.position = {8.5f, -1};
         },
         "steps[0].target.position: the ground under the target is not flat"},
        {"target out of reach",
         [](LevelData& l) {
             // From (6, -1) the way is 3 + 1 + 21 = 25. The reach is the maximum length of 20 less
             // a margin of 3, which is 17.
             l.steps[1].target.position = {30, 0};
         },
         "steps[1]: the path to the target is 25.00 long, past the reach of 17.00 (maxLength "
         "20.00"},
        {"target too close",
         [](LevelData& l) {
             // The target now stands before its own step's corner points. Those lie past it and
             // add nothing, leaving 7 - 6 = 1.
             l.steps[1].target.position = {7, -1};
         },
         "steps[1]: the path to the target is 1.00 long, shorter than 2.00"},
        // A special target adds no point of its own: as the last step nothing leads over it.
        {"special target last", [](LevelData& l) { l.steps[1].target.specialTarget = true; },
         "steps[1]: the fallen body never lies over the target's centre (12, 0)"},
        {"flat level",
         [](LevelData& l) {
             // Flat from end to end, with both steps moved onto it, so that the missing drop is
             // what the report has to name.
             l.ground.surface = {{-5, 0}, {40, 0}};
             l.steps[0].points = {{3, 0}};
             l.steps[0].target.position = {6, 0};
             l.steps[1].points = {{9, 0}};
         },
         "bad.json: steps: the body never drops more than 0.05 between corners"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, because the edit changes it in place.
        LevelData level = DropAndRise();
        c.edit(level);
        LevelCheckReport report = CheckLevel(level, "bad.json", {});
        std::string problems = Joined(report.problems);
        EXPECT_NE(problems.find(c.fragment), std::string::npos) << c.name << ":\n" << problems;
    }
}

// The boss stands 2 either side of its waypoint: it needs flat ground there, clear of the
// corner the body comes down last.
TEST(LevelCheckTest, ABossNeedsRoomToStandAtEveryWaypoint) {
    struct Case {
        Vector2 waypoint;
        const char* fragment;
    };
    // With feet 2 either side, a boss at 13 covers 11 to 15 and just fits before the drop at 15.
    // At 10.5 it reaches back to 8.5, over the corner at 9, and at 14 it reaches 16, past the
    // drop. A null fragment means that no problem is expected.
    const Case cases[] = {
        {{13, 0}, nullptr},
        {{10.5f, 0},
         "steps[1].target.bossTargetPoints[1]: the boss standing at (10.5, 0) reaches "
         "back over the corner 9.00"},
        {{14, 0}, "steps[1].target.bossTargetPoints[1]: the ground is not flat within 2.00"},
    };
    LevelCheckLimits limits;
    // Fixed here so that the arithmetic of the cases does not depend on how wide the shipped boss
    // is drawn.
    limits.bossFootLeft = -2;
    limits.bossFootRight = 2;
    for (const Case& c : cases) {
        LevelData level = DropAndRise();
        level.ground.surface = {{-5, 0}, {3, 0},  {3, -1},  {9, -1},
                                {9, 0},  {15, 0}, {15, -1}, {40, -1}};
        level.steps[1].target.isBossTarget = true;
        // The first waypoint is good, covering 10 to 14, so a problem has to be reported at index
        // 1.
        level.steps[1].target.bossTargetPoints = {{12, 0}, c.waypoint};
        std::string problems = Joined(CheckLevel(level, "boss.json", limits).problems);
        if (c.fragment) {
            EXPECT_NE(problems.find(c.fragment), std::string::npos) << problems;
        } else {
            EXPECT_TRUE(problems.empty()) << problems;
        }
    }
    LevelCheckLimits shipped;
    ASSERT_TRUE(LoadLevelCheckLimits(REACHLING_ASSETS_DIR, shipped));
    EXPECT_LT(shipped.bossFootLeft, 0) << "the shipped boss's feet come from its look";
    EXPECT_GT(shipped.bossFootRight, 0);
}

// A pit from x = 10 to 18 with a target moving over it from 12 to 16; the steps before and
// after it stay put. Paths: 7 to the first target, 6 to 10 to the moving one, 10 to 6 after it.
LevelData PitWithMovingTarget() {
    LevelData level;
    level.startPoint = {0, 0};
    level.ground.surface = {{-5, 0},  {3, 0},   {3, -1},  {10, -1},
                            {10, -5}, {18, -5}, {18, -1}, {40, -1}};
    level.steps.resize(3);
    level.steps[0].points = {{3, 0}, {3, -1}};
    level.steps[0].target.position = {6, -1};
    level.steps[1].points = {{10, -1}};
    TargetData& moving = level.steps[1].target;
    moving.position = {12, -1};
    moving.moving = true;
    // Slower than the body rises, which is 10 with the default limits; a speed equal to that is
    // already refused.
    moving.movingTarget.speed = 2;
    moving.movingTarget.destination = {16, -1};
    level.steps[2].points = {{18, -1}};
    level.steps[2].target.position = {22, -1};
    return level;
}

// A moving target is proven over its whole way: reachable from the stand at every place it may
// be in, the next step from every place it may have held at, its base clear of the ground.
TEST(LevelCheckTest, AMovingTargetIsReachableAllAlongItsWay) {
    struct Case {
        const char* name;
        std::function<void(LevelData&)> edit;
        const char* fragment;
    };
    const Case cases[] = {
        {"shuttles over the pit", [](LevelData&) {}, nullptr},
        {"moves up",
         [](LevelData& l) {
             l.steps[1].target.movingTarget.destination = {16, 0};
         },
         "steps[1].target.movingTarget.destination: (16, 0) is not level with the target at "
         "(12, -1)"},
        {"never moves",
         [](LevelData& l) {
             l.steps[1].target.movingTarget.destination = {12, -1};
         },
         "steps[1].target.movingTarget.destination: (12, -1) is where the target starts"},
        {"base scrapes a shallow pit",
         [](LevelData& l) {
             // Points 4 and 5 are the two ends of the pit floor. Raised from -5 to -2, the floor
             // is only 1 below the target's line, within the depth of its base.
             l.ground.surface[4] = {10, -2};
             l.ground.surface[5] = {18, -2};
         },
         "steps[1].target.movingTarget: the ground at -2.00 meets the target's base on its way "
         "from 12.00 to 16.00"},
        {"runs into the far cliff",
         [](LevelData& l) {
             // The centre stops half a unit short of the cliff at x = 18, but the base is wider
             // than that and meets the wall.
             l.steps[1].target.movingTarget.destination = {17.5f, -1};
         },
         "steps[1].target.movingTarget: the ground at -1.00 meets the target's base"},
        {"faster than the rise", [](LevelData& l) { l.steps[1].target.movingTarget.speed = 10; },
         "steps[1].target.movingTarget.speed: 10.00 is not slower than the body rises (10.00)"},
        {"first target moves",
         [](LevelData& l) {
             // The destination is level and close by, so what is wrong is that a first target
             // moves at all.
             l.steps[0].target.moving = true;
             l.steps[0].target.movingTarget.destination = {7, -1};
         },
         "steps[0].target.moving: the first and the last target stay put"},
        {"last target moves",
         [](LevelData& l) {
             l.steps[2].target.moving = true;
             l.steps[2].target.movingTarget.destination = {24, -1};
         },
         "steps[2].target.moving: the first and the last target stay put"},
        {"next target out of reach from the near end",
         [](LevelData& l) {
             // Measured from the near end of the target's way the path is 29.5 - 12 = 17.5, over
             // the reach of 17. From the far end it would be 13.5, so checking one end alone could
             // miss it.
             l.steps[2].target.position = {29.5f, -1};
         },
         "steps[2]: the path to the target is 17.50 long, past the reach of 17.00 (maxLength "
         "20.00 less a margin of 3.00) from the stand (12, -1)"},
        {"the body passes below it to a lower far side",
         [](LevelData& l) {
             // The far side drops to -3, so the body is measured 4 to the pit's edge, about 8.25
             // down to (18, -3) and about 6.32 back up to the target at (12, -1): 18.57 in all.
             l.ground.surface[6] = {18, -3};
             l.ground.surface[7] = {40, -3};
             l.steps[2].points = {{18, -3}};
             l.steps[2].target.position = {22, -3};
         },
         "steps[1]: the path to the target is 18.57 long, past the reach of 17.00 (maxLength "
         "20.00 less a margin of 3.00) with the target at (12, -1)"},
    };
    for (const Case& c : cases) {
        LevelData level = PitWithMovingTarget();
        c.edit(level);
        LevelCheckReport report = CheckLevel(level, "moving.json", {});
        std::string problems = Joined(report.problems);
        if (c.fragment) {
            EXPECT_NE(problems.find(c.fragment), std::string::npos) << c.name << ":\n" << problems;
        } else {
            EXPECT_TRUE(report.ok()) << c.name << ":\n" << problems;
            // The report lists the lengths with the moving target at its starting place: 4 + 2 = 6
            // to reach it at x = 12, then 6 + 4 = 10 from there to x = 22.
            EXPECT_EQ(report.pathLengths, (std::vector<float>{7, 6, 10}));
        }
    }
    // The places run from the start to the destination with both ends included, since the longest
    // paths occur at the ends.
    EXPECT_EQ(TargetPlaces(PitWithMovingTarget().steps[1].target).front(), Vector2(12, -1));
    EXPECT_EQ(TargetPlaces(PitWithMovingTarget().steps[1].target).back(), Vector2(16, -1));
    LevelCheckLimits shipped;
    ASSERT_TRUE(LoadLevelCheckLimits(REACHLING_ASSETS_DIR, shipped));
    EXPECT_GT(shipped.movingBaseDepth, 1) << "the base's depth comes from the markers' look";
}

TEST(LevelCheckTest, ShallowDropIsNoTwoStageBendAndTheTutorialMayStayFlat) {
    LevelData level = DropAndRise();
    // The drop is exactly 0.05, and only a drop of more than 0.05 counts.
    level.ground.surface = {{-5, 0}, {3, 0}, {3, -0.05f}, {40, -0.05f}};
    level.steps[0].points = {{3, 0}, {3, -0.05f}};
    level.steps[0].target.position = {6, -0.05f};
    level.steps[1].points = {{9, -0.05f}};
    level.steps[1].target.position = {12, -0.05f};
    LevelCheckReport report = CheckLevel(level, "shallow.json", {});
    EXPECT_EQ(report.drops, 0);
    // With no drop counted, the level lacks one of the two bends that the default limits require.
    EXPECT_FALSE(report.ok());

    LevelCheckLimits tutorial;
    tutorial.requireBothBends = false;
    // The same level passes once that requirement is lifted, which shows that the missing bend was
    // its only problem.
    EXPECT_TRUE(CheckLevel(level, "tutorial.json", tutorial).ok());
}

}  // namespace
}  // namespace Reachling
