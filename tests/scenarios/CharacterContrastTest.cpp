#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(engine::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float Contrast(engine::Color a, engine::Color b) {
    float la = Luminance(a);
    float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The first level's character stands stretched in front of the green hills; once its body was
// green on green at 1.04 : 1. Where it crosses them, the edge of the body must stand out from
// the hills behind by at least 3 : 1, at every screen width.
TEST(CharacterContrast, StretchedBodyStandsOutFromTheHills) {
    fs::path dir = fs::temp_directory_path() / ("reachling-contrast-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* width : {"1080", "1125", "1536"}) {
        fs::path shot = dir / (std::string("stretched-") + width + ".png");
        std::ostringstream out, err;
        int status = app::RunProgram(
            {"--headless", "--level", REACHLING_ASSETS_DIR "/levels/level_01.json", "--bot",
             "perfect", "--frames", "241", "--screen-width", width, "--save-dir",
             (dir / "save").string(), "--screenshot", "240:" + shot.string()},
            out, err);
        ASSERT_EQ(status, 0) << err.str();
        std::shared_ptr<engine::Texture> picture = engine::Texture::LoadPng(shot.string());
        ASSERT_TRUE(picture) << shot;
        // Rows a little below the middle of the picture cross the near hills and the body.
        for (int y : {picture->height() * 62 / 100, picture->height() * 68 / 100}) {
            engine::Color hills = picture->GetPixel(2, y);
            // The body's left edge: from the first pixel that is not the hills, a few pixels in.
            int edge = 0;
            while (edge < picture->width() && Contrast(picture->GetPixel(edge, y), hills) < 1.1f) {
                ++edge;
            }
            ASSERT_LT(edge, picture->width()) << "no body on row " << y << " at width " << width;
            float best = 1;
            for (int x = edge; x < std::min(edge + 4, picture->width()); ++x) {
                best = std::max(best, Contrast(picture->GetPixel(x, y), hills));
            }
            EXPECT_GE(best, 3.0f) << "row " << y << " at width " << width;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
