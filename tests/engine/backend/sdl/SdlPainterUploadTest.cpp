#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl/SdlPainter.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"

using namespace engine;

namespace {

constexpr int kUploadSize = 64;
constexpr size_t kUploadRowBytes = kUploadSize * 4;

// What an SDL copy of `texture` should hold: alpha textures are white at their alpha.
std::vector<uint8_t> AsRgba(const Texture& texture) {
    if (texture.format() == TextureFormat::Rgba) {
        return texture.pixels();
    }
    std::vector<uint8_t> rgba;
    for (uint8_t alpha : texture.pixels()) {
        rgba.insert(rgba.end(), {255, 255, 255, alpha});
    }
    return rgba;
}

// Copies the SDL texture 1:1, unblended, onto a software renderer's surface of its size and
// reads that back.
std::vector<uint8_t> ReadBackFrom(SDL_Renderer* renderer, SDL_Texture* sdl, int width, int height) {
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, sdl, nullptr, nullptr);
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), width * 4);
    return out;
}

// An SDL texture's contents are read back by copying it 1:1, unblended, onto a surface.
class SdlPainterUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, kUploadSize, kUploadSize, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        painter_ = std::make_unique<SdlPainter>(renderer_);
    }
    void TearDown() override {
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    std::vector<uint8_t> ReadBack(SDL_Texture* sdl) {
        return ReadBackFrom(renderer_, sdl, kUploadSize, kUploadSize);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

// Each change is made after the texture's first upload; the next draw sends only the rows
// it touched, and what SDL holds afterwards is the whole texture.
TEST_F(SdlPainterUploadTest, ChangedRowsAloneAreSentAndTheCopyMatches) {
    struct Case {
        const char* name;
        std::function<void(Texture&)> change;
        size_t rowsSent;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Texture&) {}, 0},
        {"one pixel", [](Texture& t) { t.SetPixel(7, 5, Color(1, 0, 0, 1)); }, 1},
        {"first and last rows",
         [](Texture& t) {
             t.SetPixel(0, 0, Color(0, 1, 0, 1));
             t.SetPixel(kUploadSize - 1, kUploadSize - 1, Color(0, 0, 1, 0.5f));
         },
         kUploadSize},
        {"two rows apart",
         [](Texture& t) {
             t.SetPixel(3, 12, Color(0.2f, 0.4f, 0.6f, 1));
             t.SetPixel(60, 20, Color(1, 1, 0, 0));
         },
         9},
        {"off the texture", [](Texture& t) { t.SetPixel(-1, 3, Color(1, 0, 0, 1)); }, 0},
        {"every pixel",
         [](Texture& t) {
             std::vector<uint8_t> rgba(kUploadRowBytes * kUploadSize);
             for (size_t i = 0; i < rgba.size(); ++i) {
                 rgba[i] = static_cast<uint8_t>(i * 7);
             }
             t.SetPixels(std::move(rgba));
         },
         kUploadSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto texture = Texture::Create(kUploadSize, kUploadSize, Color(0.5f, 0.5f, 0.5f, 1));
        SDL_Texture* sdl = painter_->TextureFor(*texture);
        ASSERT_NE(sdl, nullptr);
        uint64_t before = painter_->uploadedBytes();
        c.change(*texture);
        EXPECT_EQ(painter_->TextureFor(*texture), sdl);
        EXPECT_EQ(painter_->uploadedBytes() - before, c.rowsSent * kUploadRowBytes);
        EXPECT_TRUE(ReadBack(sdl) == texture->pixels());
    }
}

// Two painters (two renderers) that last saw a texture at different versions each get what
// they miss.
TEST_F(SdlPainterUploadTest, EachCopySendsWhatChangedSinceItsOwnUpload) {
    auto texture = Texture::Create(kUploadSize, kUploadSize, Color::White());
    SDL_Texture* sdl = painter_->TextureFor(*texture);
    texture->SetPixel(1, 2, Color(1, 0, 0, 1));
    SdlPainter other(renderer_);
    other.TextureFor(*texture);
    texture->SetPixel(1, 40, Color(0, 1, 0, 1));
    uint64_t before = painter_->uploadedBytes();
    painter_->TextureFor(*texture);
    EXPECT_EQ(painter_->uploadedBytes() - before, 39 * kUploadRowBytes);
    EXPECT_TRUE(ReadBack(sdl) == texture->pixels());
    uint64_t otherBefore = other.uploadedBytes();
    other.TextureFor(*texture);
    EXPECT_EQ(other.uploadedBytes() - otherBefore, kUploadRowBytes);
}

// Glyphs added to an atlas page after its first draw send their own rows, never the page.
TEST_F(SdlPainterUploadTest, GlyphsAddedToAnAtlasPageSendTheirRows) {
    GlyphAtlas atlas(kUploadSize, 1);
    auto write = [&](int width, int height, uint8_t value) {
        AtlasRegion region = atlas.Allocate(width, height);
        uint8_t* pixels = atlas.Pixels(region);
        for (int y = 0; y < height; ++y) {
            std::memset(pixels + y * atlas.pageSize(region.page), value,
                        static_cast<size_t>(width));
        }
        return region;
    };
    write(10, 8, 255);
    SDL_Texture* sdl = painter_->TextureFor(atlas.PageTexture(0));
    AtlasRegion tall = write(6, 20, 128);
    AtlasRegion beside = write(5, 18, 64);
    uint64_t before = painter_->uploadedBytes();
    const Texture& page = atlas.PageTexture(0);
    painter_->TextureFor(page);
    EXPECT_EQ(painter_->uploadedBytes() - before,
              static_cast<size_t>(tall.height) * kUploadRowBytes);
    EXPECT_EQ(beside.y, tall.y);
    std::vector<uint8_t> copy = ReadBack(sdl);
    EXPECT_TRUE(copy == AsRgba(page));
    const size_t inside = (static_cast<size_t>(tall.y + 3) * kUploadSize + tall.x + 2) * 4;
    EXPECT_EQ(copy[inside + 3], 128);
}

// An alpha texture is sent as white RGBA through a buffer of a few rows: a texture many
// buffers tall arrives whole, first and after a change that spans several buffers.
TEST(SdlPainterAlphaUploadTest, AlphaRowsArriveAsWhiteAtTheirAlpha) {
    constexpr int kSide = 300;  // 1,200 bytes a row: about 54 rows a buffer
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SdlPainter painter(renderer);
        std::vector<uint8_t> alpha(static_cast<size_t>(kSide) * kSide);
        for (size_t i = 0; i < alpha.size(); ++i) {
            alpha[i] = static_cast<uint8_t>(i * 13 + i / kSide);
        }
        auto texture = Texture::FromAlpha(kSide, kSide, std::move(alpha));
        ASSERT_NE(texture, nullptr);
        SDL_Texture* sdl = painter.TextureFor(*texture);
        ASSERT_NE(sdl, nullptr);
        EXPECT_EQ(painter.uploadedBytes(), static_cast<uint64_t>(kSide) * kSide * 4);
        EXPECT_TRUE(ReadBackFrom(renderer, sdl, kSide, kSide) == AsRgba(*texture));
        uint8_t* rows = texture->ChangeRows(40, 250);
        for (int i = 0; i < 210 * kSide; ++i) {
            rows[i] = static_cast<uint8_t>(255 - rows[i]);
        }
        const uint64_t before = painter.uploadedBytes();
        painter.TextureFor(*texture);
        EXPECT_EQ(painter.uploadedBytes() - before, static_cast<uint64_t>(210) * kSide * 4);
        EXPECT_TRUE(ReadBackFrom(renderer, sdl, kSide, kSide) == AsRgba(*texture));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
