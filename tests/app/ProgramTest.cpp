/*
 * Runs the whole command-line program in-process and checks its exit status and what it writes to
 * its two output streams. Each test passes an argument list to the local RunProgram, which gives
 * app::RunProgram string streams in place of the real ones and hands back the collected result.
 * Status 0 stands for success, 2 for a refused command line and 1 for a window that cannot open.
 * The window tests also change environment variables, which the whole process shares, before they
 * start the program.
 */
#include "app/Program.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempPath.h"

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The call below needs its app:: qualifier, as the unqualified name is this wrapper.
Outcome RunProgram(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    int status = app::RunProgram(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(Program, HelpListsTheOptionsAndScenes) {
    Outcome o = RunProgram({"--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out.rfind("Usage: reachling [options]", 0), 0u);
    EXPECT_NE(o.out.find("--screen-width N"), std::string::npos);
    ASSERT_NE(o.out.find("Scenes:"), std::string::npos);
    // Searching from "Scenes:" onwards keeps a match in the option list from counting as a scene.
    EXPECT_NE(o.out.substr(o.out.find("Scenes:")).find(" Empty"), std::string::npos);
    EXPECT_TRUE(o.err.empty());
}

TEST(Program, HelpListsTheLevelSceneWithoutALevelFile) {
    Outcome o = RunProgram({"--help"});
    std::string scenes = o.out.substr(o.out.find("Scenes:"));
    EXPECT_NE(scenes.find(" Level"), std::string::npos) << scenes;
}

TEST(Program, EveryRefusalIsOneLineOnStderrWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frams", "3"},
        {"--headless", "--input", "/no/such/script.txt"},
        {"--headless", "--frames", "3", "--trace", "/no/such/dir/trace.jsonl"},
        {"--headless", "--scene", "Nowhere"},
        {"--headless", "--scene", "Level"},
        {"--headless", "--assets", "/no/such/assets"},
        {"--headless", "--assets", REACHLING_ASSETS_DIR "/levels/level_01.json"},
        {"--headless", "--assets", REACHLING_ASSETS_DIR "/levels"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        Outcome o = RunProgram(args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err.rfind("reachling: ", 0), 0u) << o.err;
        // The first newline must be the last character. With empty text both sides would be npos,
        // so it is the prefix check above that rules out silence.
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
        EXPECT_TRUE(o.out.empty());
    }
}

// Unsets environment variables for a test and puts them back afterwards.
class ScopedUnsetEnvironment {
public:
    explicit ScopedUnsetEnvironment(std::vector<std::string> names) : names_(std::move(names)) {
        for (const auto& name : names_) {
            const char* value = std::getenv(name.c_str());
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // nullopt marks a variable that was not set, as opposed to one set to an empty string.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name.c_str());
        }
    }
    ~ScopedUnsetEnvironment() {
        for (size_t i = 0; i < names_.size(); ++i) {
            // Both vectors share one index. A name that had no value before the test is left
            // alone.
            if (saved_[i]) {
                setenv(names_[i].c_str(), saved_[i]->c_str(), 1);
            }
        }
    }

private:
    std::vector<std::string> names_;
    std::vector<std::optional<std::string>> saved_;
};

TEST(Program, WindowWithoutADisplayIsRefusedInOneLineWithStatusOne) {
    ScopedUnsetEnvironment noDisplay({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    std::string driver;
    if (SDL_VideoInit(nullptr) == 0) {
        // The name is copied while the video subsystem is still up.
        driver = SDL_GetCurrentVideoDriver();
        SDL_VideoQuit();
    }
    // An empty name means SDL could not start video at all, which is the situation under test. The
    // offscreen and dummy drivers show no window either, so the test goes on with them too.
    if (!driver.empty() && driver != "offscreen" && driver != "dummy") {
        GTEST_SKIP() << "SDL finds a display on this machine through '" << driver << "'";
    }
    Outcome o = RunProgram(
        {"--level", std::string(REACHLING_ASSETS_DIR) + "/levels/level_01.json", "--frames", "3"});
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(o.err.rfind("reachling: the window could not be opened: there is no display", 0), 0u)
        << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
}

TEST(Program, RunsHeadlessAndInAWindow) {
    // SDL's dummy driver stands in for a display, so no real window opens.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string saves = TempPath("reachling-program-test").string();
    for (const char* mode : {"--headless", "--window"}) {
        SCOPED_TRACE(mode);
        Outcome o = RunProgram({mode, "--frames", "3", "--save-dir", saves});
        EXPECT_EQ(o.status, 0) << o.err;
    }
}

}  // namespace
