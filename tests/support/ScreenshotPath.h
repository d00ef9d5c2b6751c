#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Where screenshots go: $REACHLING_SCREENSHOT_DIR, else the test temp folder.
inline std::string ScreenshotPath(const std::string& file) {
    const char* dir = std::getenv("REACHLING_SCREENSHOT_DIR");
    return (dir && *dir ? std::string(dir) + "/" : ::testing::TempDir()) + file;
}
