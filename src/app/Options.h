#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class RunMode { Window, Headless };

// The scene that plays a level file (--level).
inline constexpr const char* kLevelSandboxScene = "Level";

// Everything the command line decides about a run.
struct Options {
    RunMode mode = RunMode::Window;
    // The window's size; a headless run uses it only for the screen's aspect.
    int windowWidth = 450;
    int windowHeight = 975;
    // The physical pixel width the game believes its screen has; 1080 is a common phone, 1125
    // and 1536 select the game's own layouts for those widths.
    int screenWidth = 1080;
    std::optional<int64_t> frameLimit;
    std::optional<double> secondsLimit;
    std::string inputPath;  // empty: no input script
    std::string saveDir;
    // The game's data; empty until the program resolves it (--assets, else the installed or the
    // source tree's folder).
    std::string assetsDir;
    // Unset: 1 headless, so runs repeat; taken from the clock in the window.
    std::optional<uint64_t> seed;
    std::string tracePath;  // empty: no trace
    std::vector<int64_t> screenshotFrames;
    std::string screenshotPattern = "frame-{frame}.png";
    std::string screenshotDir = ".";
    // The loading scene, which goes on to the game scene: the game itself.
    std::string scene = "Loading";
    std::string levelPath;  // empty: no level sandbox
    std::string bot;        // empty: no bot; else perfect, great, good, miss or mixed
    // Delete the game's save files and stop, instead of running.
    bool resetProgress = false;
    std::string character;  // empty: the catalogue's test character
    std::string language;   // empty: the saved choice, else the system's
    // Override the services settings; empty keeps them.
    std::string probeUrl;
    std::string probeExpect;
    std::string analyticsUrl;
    std::string botAds;      // empty: the bot takes the plain way; else watch or skip
    std::string botStore;    // empty: the bot keeps its character; else keep, cycle or buy
    std::string botCloseAt;  // empty: the bot never closes the game; else SCREEN[:N]
    std::string ads;         // empty: as the settings say; else ready, unavailable, fail or slow
    bool help = false;

    // The screen's pixel height: the screen width at the window's aspect.
    int screenHeight() const;
    // Where the screenshot of `frame` goes: the pattern with {frame} replaced, under the
    // screenshot directory unless the pattern is an absolute path.
    std::string ScreenshotPath(int64_t frame) const;
};

}  // namespace app
