/*
 * Derives the screen height and screenshot paths from the parsed options.
 */
#include "app/Options.h"

#include <cmath>
#include <filesystem>

namespace app {

// With the defaults, 1080 * 975 / 450 gives 2340. windowWidth must not be zero.
int Options::screenHeight() const {
    return static_cast<int>(
        std::lround(static_cast<double>(screenWidth) * windowHeight / windowWidth));
}

std::string Options::ScreenshotPath(int64_t frame) const {
    static constexpr std::string_view kPlaceholder = "{frame}";
    std::string name = screenshotPattern;
    for (size_t at = name.find(kPlaceholder); at != std::string::npos;
         at = name.find(kPlaceholder, at)) {
        std::string number = std::to_string(frame);
        name.replace(at, kPlaceholder.size(), number);
        // The search resumes after the inserted digits, so a pattern may hold several
        // placeholders.
        at += number.size();
    }
    std::filesystem::path path(name);
    if (path.is_absolute()) {
        return path.string();
    }
    return (std::filesystem::path(screenshotDir) / path).string();
}

}  // namespace app
