#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "game/core/GameArt.h"

namespace Reachling {
namespace {

// Every body line the characters shade, and the ground grain over the ground, against the
// colours of the two textures multiplied pixel by pixel, the overlay stretched over the base.
TEST(GameArt, AnOverlaidTextureIsTheProductOfItsTwoTexturesColours) {
    const std::pair<std::string, std::string> shipped[] = {
        {"snake_body.json", "snake_shading.json"},
        {"wood_line.json", "snake_shading.json"},  // 30 columns over 4
        {"bamboo.json", "snake_shading.json"},     // 16 rows over 32
        {"ground_rock.json", "ground_grain.json"},
    };
    GameArt art{REACHLING_ASSETS_DIR};
    for (const auto& [file, overlay] : shipped) {
        std::shared_ptr<engine::Texture> base = art.Texture(file);
        std::shared_ptr<engine::Texture> top = art.Texture(overlay);
        std::shared_ptr<engine::Texture> both = art.Texture(file, overlay);
        ASSERT_TRUE(base && top && both) << file;
        ASSERT_EQ(both->width(), base->width());
        ASSERT_EQ(both->height(), base->height());
        std::vector<uint8_t> expected;
        for (int y = 0; y < base->height(); ++y) {
            for (int x = 0; x < base->width(); ++x) {
                engine::Color c =
                    base->GetPixel(x, y) * top->GetPixel(x * top->width() / base->width(),
                                                         y * top->height() / base->height());
                for (float channel : {c.r, c.g, c.b, c.a}) {
                    expected.push_back(engine::ToByte(channel));
                }
            }
        }
        EXPECT_TRUE(both->pixels() == expected) << file << " * " << overlay;
        EXPECT_EQ(art.Texture(file, overlay), both) << "made once";
    }
}

}  // namespace
}  // namespace Reachling
