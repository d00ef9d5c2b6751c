// reachling_level_preview: sheets for curating the world. One PNG with a labelled thumbnail of
// every level of the level set (its pool and file), played headless in its own theme; one PNG
// with every background of every theme, each shown the way the game shows it, in list order.
//
//   reachling_level_preview [--assets DIR] [--levels LEVELS.png] [--backgrounds BACKGROUNDS.png]
//                           [--thumb WxH]
//
// At least one of --levels and --backgrounds is needed. Thumbnails are WxH pixels
// (default 480x208); the game draws each at that window size.

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AssetsFolder.h"
#include "app/Program.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/text/FontLibrary.h"
#include "game/core/Enums.h"
#include "game/levels/LevelGroup.h"
#include "game/levels/LevelSet.h"

namespace fs = std::filesystem;

namespace {

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "reachling_level_preview: %s (usage: reachling_level_preview [--assets DIR] "
                 "[--levels LEVELS.png] [--backgrounds BACKGROUNDS.png] [--thumb WxH])\n",
                 problem.c_str());
    return 2;
}

// One cell of a sheet. The pixels must have exactly the thumbnail size WriteSheet is called with,
// as they carry no size of their own.
struct Tile {
    std::string label;
    std::vector<unsigned char> rgba;  // thumbWidth × thumbHeight, or empty when it failed
};

// An RGBA picture the sheet is drawn into.
struct Sheet {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    Sheet(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = 38;
            rgba[i + 1] = 42;
            rgba[i + 2] = 54;
            rgba[i + 3] = 255;
        }
    }
    // Mixes a grey value into the red, green and blue of one pixel; alpha runs from 0 to 1. The
    // pixel's own alpha byte stays 255. White at 0.5 over a 38 gives 19 + 127.5, stored as 146.
    // Points outside the sheet are dropped, so a label too long for the sheet is cut at its edge.
    void Blend(int x, int y, unsigned char value, float alpha) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return;
        }
        unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        for (int c = 0; c < 3; ++c) {
            p[c] = static_cast<unsigned char>(p[c] * (1 - alpha) + value * alpha);
        }
    }
    // Copies whole rows without a bounds check: the tile must hold w * h * 4 bytes and fit in the
    // sheet at (left, top). WriteSheet sizes the sheet so that it does.
    void Paste(const std::vector<unsigned char>& tile, int w, int h, int left, int top) {
        for (int y = 0; y < h; ++y) {
            std::copy_n(&tile[static_cast<size_t>(y) * w * 4], static_cast<size_t>(w) * 4,
                        &rgba[(static_cast<size_t>(top + y) * width + left) * 4]);
        }
    }
};

// Writes `text` in white with its baseline at (x, y), from the engine's own font.
void Label(Sheet& sheet, engine::Font& font, const std::string& text, int x, int y, int size) {
    float pen = static_cast<float>(x);
    for (char c : text) {
        // Looks up one glyph per byte, so a label should be plain ASCII; a multi-byte UTF-8
        // character would be split.
        int glyph = font.GlyphIndex(static_cast<unsigned char>(c));
        const engine::RasterGlyph& raster = font.Rasterize(glyph, size);
        // Blank glyphs draw nothing but still move the pen.
        if (!raster.blank()) {
            const engine::AtlasRegion& region = raster.region;
            int stride = font.atlas().pageSize(region.page);
            // The glyph sits inside a larger atlas page, so each row starts a page width, not a
            // glyph width, after the last.
            const uint8_t* pixels =
                font.atlas().Coverage(region.page) + region.y * stride + region.x;
            for (int row = 0; row < region.height; ++row) {
                for (int col = 0; col < region.width; ++col) {
                    float coverage = pixels[row * stride + col] / 255.0f;
                    if (coverage > 0) {
                        // The sheet's y grows downwards and raster.top counts up from the
                        // baseline: with y at 28 and a top of 12 the first row lands on 16.
                        sheet.Blend(static_cast<int>(pen) + raster.left + col, y - raster.top + row,
                                    255, coverage);
                    }
                }
            }
        }
        pen += font.Advance(glyph) * static_cast<float>(size);
    }
}

// Runs the game headless at the thumbnail's size and keeps its picture of frame `frame`.
std::vector<unsigned char> Shoot(const std::vector<std::string>& extra, const fs::path& work,
                                 const fs::path& saveDir, int width, int height, int frame,
                                 std::string& problem) {
    // saveDir is used as it stands; the caller decides whether the run starts fresh or goes on
    // from the last one.
    fs::path shot = work / "shot.png";
    // Without this a run that wrote no picture would seem to succeed with the previous one.
    fs::remove(shot);
    std::vector<std::string> args = {"--headless",
                                     "--size",
                                     std::to_string(width) + "x" + std::to_string(height),
                                     "--frames",
                                     std::to_string(frame + 1),
                                     "--save-dir",
                                     saveDir.string(),
                                     "--screenshot",
                                     std::to_string(frame) + ":" + shot.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    // Empty pixels tell the caller that the run failed; problem then holds the reason.
    if (int status = app::RunProgram(args, out, err); status != 0) {
        problem = err.str();
        return {};
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(shot.string().c_str(), &w, &h, &channels, 4);
    // The size must match exactly, because Paste relies on it. stbi_image_free accepts the null of
    // a failed load.
    if (!data || w != width || h != height) {
        stbi_image_free(data);
        problem = "no picture of size " + std::to_string(width) + "x" + std::to_string(height);
        return {};
    }
    std::vector<unsigned char> rgba(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return rgba;
}

// Lays the tiles out row by row, each a label strip with the picture under it, and writes the PNG.
// An empty tile keeps its label and cell, so a failed run shows as a gap and the order holds.
bool WriteSheet(const std::string& path, const std::vector<Tile>& tiles, int thumbWidth,
                int thumbHeight, engine::Font& font, int columns) {
    const int gap = 10;
    const int labelHeight = 26;
    // Rounds up: 13 tiles in 4 columns give 16 / 4 = 4 rows, the last with one tile.
    int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    // With 480x208 thumbnails in 4 columns the sheet is 10 + 4 * 490 = 1970 wide and each row
    // takes 208 + 26 + 10 = 244.
    Sheet sheet(gap + columns * (thumbWidth + gap), gap + rows * (thumbHeight + labelHeight + gap));
    for (size_t i = 0; i < tiles.size(); ++i) {
        int column = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        int left = gap + column * (thumbWidth + gap);
        int top = gap + row * (thumbHeight + labelHeight + gap);
        // The baseline lies 18 pixels into the 26 pixel strip, which leaves room for letters that
        // reach below it.
        Label(sheet, font, tiles[i].label, left + 2, top + 18, 16);
        if (!tiles[i].rgba.empty()) {
            sheet.Paste(tiles[i].rgba, thumbWidth, thumbHeight, left, top + labelHeight);
        }
    }
    return stbi_write_png(path.c_str(), sheet.width, sheet.height, 4, sheet.rgba.data(),
                          sheet.width * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string given, levelsOut, backgroundsOut;
    int thumbWidth = 480, thumbHeight = 208;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if ((arg == "--assets" || arg == "--levels" || arg == "--backgrounds" ||
             arg == "--thumb") &&
            !hasValue) {
            return Usage(arg + " needs a value");
        }
        if (arg == "--assets") {
            given = argv[++i];
        } else if (arg == "--levels") {
            levelsOut = argv[++i];
        } else if (arg == "--backgrounds") {
            backgroundsOut = argv[++i];
        } else if (arg == "--thumb") {
            std::string value = argv[++i];
            char x = 0;
            std::istringstream in(value);
            // The eof test refuses trailing text, so 480x208 passes and 480x208px does not.
            if (!(in >> thumbWidth >> x >> thumbHeight) || x != 'x' || !in.eof() ||
                thumbWidth < 32 || thumbHeight < 32 || thumbWidth > 2000 || thumbHeight > 2000) {
                return Usage("--thumb wants WxH between 32 and 2000, got " + value);
            }
        } else {
            return Usage("unknown option " + arg);
        }
    }
    if (levelsOut.empty() && backgroundsOut.empty()) {
        return Usage("nothing to draw: give --levels or --backgrounds");
    }
    std::string assets;
    if (std::string problem; !app::ResolveAssetsFolder(given, assets, problem)) {
        std::fprintf(stderr, "reachling_level_preview: %s\n", problem.c_str());
        return 2;
    }
    engine::Log::SetStderrEnabled(false);
    fs::path work = fs::temp_directory_path() / ("reachling_preview_" + std::to_string(::getpid()));
    fs::create_directories(work);

    // Serves only to open the label font; the thumbnails come from app::RunProgram. Declared
    // before font, so it is destroyed after it.
    engine::Engine engine;
    std::shared_ptr<engine::Font> font = engine.Module<engine::FontLibrary>().OpenFile(
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0);
    if (!font) {
        std::fprintf(stderr, "reachling_level_preview: the label font does not open\n");
        return 2;
    }
    bool ok = true;
    std::string levelsDir = (fs::path(assets) / "levels").string();

    if (!levelsOut.empty()) {
        Reachling::LevelSetFile set;
        std::string setPath = levelsDir + "/" + Reachling::kLevelSetFile;
        if (engine::SettingsResult loaded = engine::LoadSettings(setPath, set); !loaded) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            return 2;
        }
        // The list sets the order of the tiles: the tutorial, then the pools from easy to boss.
        std::vector<std::pair<std::string, std::string>> levels = {{"tutorial", set.tutorial}};
        const std::pair<const char*, const std::vector<std::string>*> pools[] = {
            {"easy", &set.pools.easy},
            {"moderate", &set.pools.moderate},
            {"hard", &set.pools.hard},
            {"boss", &set.pools.boss}};
        for (const auto& [pool, files] : pools) {
            for (const std::string& file : *files) {
                levels.emplace_back(pool, file);
            }
        }
        std::vector<Tile> tiles;
        for (const auto& [pool, file] : levels) {
            std::string problem;
            fs::path save = work / "save";
            fs::remove_all(save);
            Tile tile{pool + ": " + fs::path(file).stem().string(), {}};
            tile.rgba = Shoot({"--assets", assets, "--level", levelsDir + "/" + file}, work, save,
                              thumbWidth, thumbHeight, 40, problem);
            // A failed level is reported and still gets its tile; the exit status turns 1 at the
            // end.
            if (tile.rgba.empty()) {
                std::fprintf(stderr, "%s/%s: %s", levelsDir.c_str(), file.c_str(), problem.c_str());
                ok = false;
            }
            tiles.push_back(std::move(tile));
        }
        // WriteSheet stands before && so that the sheet is written even when a thumbnail failed.
        ok = WriteSheet(levelsOut, tiles, thumbWidth, thumbHeight, *font, 4) && ok;
    }

    if (!backgroundsOut.empty()) {
        Reachling::LevelGroup group;
        std::string groupPath = (fs::path(assets) / "settings" / "level_group.json").string();
        if (engine::SettingsResult loaded = engine::LoadSettings(groupPath, group); !loaded) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            return 2;
        }
        // A small level of each theme; a fresh save walks the theme's list in order, one
        // background a run.
        std::vector<Tile> tiles;
        // Covers the LevelTheme values 0 to 9; a theme numbered higher would need a larger bound
        // to appear.
        for (int t = 0; t < 10; ++t) {
            auto theme = static_cast<Reachling::LevelTheme>(t);
            fs::path level = work / (std::string(Reachling::ToString(theme)) + ".json");
            // The temporary stream closes with the statement, so the level is complete on disk
            // before it is played.
            std::ofstream(level) << R"({"name": "Preview", "levelTheme": ")"
                                 << Reachling::ToString(theme) << R"(", "startPoint": [0, 0.5],
                "ground": {"surface": [[-30, 0.5], [3, 0.5], [3, -1], [60, -1]], "bottom": -24},
                "steps": [{"points": [[3, 0.5], [3, -1]], "target": {"position": [6, -1]}}]})";
            fs::path save = work / "save";
            // Cleared once per theme and not per background: clearing it in the inner loop would
            // show the first background each time under every name.
            fs::remove_all(save);
            for (const engine::TemplateRef& background : group.Backgrounds(theme)) {
                std::string problem;
                Tile tile{background.name, {}};
                // Height and width change places: the default 480x208 gives upright pictures of
                // 208x480. WriteSheet below must get the same swap, or Paste would read the pixels
                // with the wrong row length.
                tile.rgba = Shoot({"--assets", assets, "--level", level.string()}, work, save,
                                  thumbHeight, thumbWidth, 2, problem);
                if (tile.rgba.empty()) {
                    std::fprintf(stderr, "%s: %s", background.name.c_str(), problem.c_str());
                    ok = false;
                }
                tiles.push_back(std::move(tile));
            }
        }
        // Six columns of 208 pixels make a sheet 10 + 6 * 218 = 1318 wide.
        ok = WriteSheet(backgroundsOut, tiles, thumbHeight, thumbWidth, *font, 6) && ok;
    }
    fs::remove_all(work);
    return ok ? 0 : 1;
}
