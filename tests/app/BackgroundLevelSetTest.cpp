/*
 * Checks that faults met while a level set is read in the background are held back and surface
 * once the reading is finished. A case starts the reading, finishes it, then looks at the loaded
 * set, the recorded fault and the log. The fault record is static state shared by the whole
 * process, so each case clears it before it begins.
 */
#include "app/BackgroundLevelSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/AssetFaults.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(BackgroundLevelSetTest, ReportsHeldOnAnotherThreadAreNeitherKeptNorLogged) {
    engine::AssetFaults::Clear();
    LogCapture log;
    std::vector<std::string> held;
    std::thread reader([&held] {
        held = engine::AssetFaults::HoldReports([] { engine::AssetFaults::Report("a: broken"); });
    });
    // The join must come before held is read: it ends the other thread's write to it and makes the
    // result visible here.
    reader.join();
    EXPECT_EQ(held, std::vector<std::string>{"a: broken"});
    EXPECT_FALSE(engine::AssetFaults::any());
    EXPECT_TRUE(log.lines().empty());
}

TEST(BackgroundLevelSetTest, FinishReportsWhatTheReadingFound) {
    struct Case {
        const char* text;
        std::string fault;  // empty: the set loads
        size_t levels;
    };
    const fs::path assets = TempPath("background-level-set");
    fs::remove_all(assets);
    fs::create_directories(assets / "levels");
    // These three files are the level files the sets below can name. level_09.json is not among
    // them, which is what makes the last case fail.
    for (const char* level : {"tutorial.json", "level_01.json", "level_02.json"}) {
        fs::copy_file(fs::path(REACHLING_ASSETS_DIR) / "levels" / level, assets / "levels" / level);
    }
    const std::string file = (assets / "levels" / "level_set.json").string();
    // The tutorial counts as a level too: one tutorial and two files in the easy pool give 3. A
    // set with a fault ends up with no levels, even when its tutorial could be found.
    const Case cases[] = {
        {R"({"tutorial": "tutorial.json", "pools": {"easy": ["level_01.json", "level_02.json"]}})",
         "", 3},
        {R"({"tutorial": 3})", file + ": tutorial: expected a string, got number 3", 0},
        {R"({"tutorial": "tutorial.json", "pools": {"easy": ["level_09.json"]}})",
         file + ": pools.easy[0]: no level file \"level_09.json\" in " +
             (assets / "levels").string(),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before Start can read it.
        std::ofstream(file, std::ios::trunc) << c.text;
        engine::AssetFaults::Clear();
        LogCapture log;
        BackgroundLevelSet levels;
        levels.Start(assets.string());
        levels.Finish();
        // Finishing twice is allowed. The checks below look at the state after both calls.
        levels.Finish();
        EXPECT_EQ(engine::AssetFaults::first(), c.fault);
        EXPECT_EQ(log.errors().empty(), c.fault.empty());
        EXPECT_EQ(levels.set().levels.size(), c.levels);
    }
    // Without this the last case's fault would still be recorded for whichever test runs next in
    // the same process.
    engine::AssetFaults::Clear();
    fs::remove_all(assets);
}

TEST(BackgroundLevelSetTest, ASetNeverStartedIsEmptyAndFinishesQuietly) {
    engine::AssetFaults::Clear();
    BackgroundLevelSet levels;
    levels.Finish();
    EXPECT_FALSE(engine::AssetFaults::any());
    EXPECT_TRUE(levels.set().levels.empty());
}

}  // namespace
}  // namespace app
