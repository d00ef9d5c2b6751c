#pragma once

namespace Reachling::Data {

// The save files, by name in the save store.
struct Path {
    static constexpr const char* MAIN = "main.txt";
    static constexpr const char* DIFFICULTY = "difficulty.txt";
    static constexpr const char* CHARACTERS = "snakes.txt";
    // Written by the background choice; listed here because a reset of all progress deletes it.
    static constexpr const char* BACKGROUNDS = "backgrounds.txt";
};

}  // namespace Reachling::Data
