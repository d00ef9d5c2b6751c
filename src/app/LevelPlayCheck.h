#pragma once

#include <string>
#include <vector>

namespace app {

// What the bot did with one level: whether it completed it without a failure, with every
// landing rated as it aimed.
struct LevelPlayReport {
    std::string level;
    std::string aim;
    bool completed = false;
    int failures = 0;
    std::vector<std::string> ratings;
    // Empty when the level was completed as aimed; else one line naming the level and what
    // went wrong.
    std::string problem;
};

// Plays the level file headless with the bot aiming for `aim` ("perfect", "great", "good")
// until it completes it once or `frames` run out, reading the run's trace. The run keeps its
// save and trace in a fresh folder under `workDir`, removed afterwards.
LevelPlayReport PlayLevelWithBot(const std::string& levelPath, const std::string& aim,
                                 const std::string& assetsDir, const std::string& workDir,
                                 int frames = 6000);

}  // namespace app
