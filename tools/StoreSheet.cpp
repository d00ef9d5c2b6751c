// reachling_store_sheet: one PNG of every character's store figure, resting and stretched: the
// catalogue in store order, ten to a row, each row of resting figures followed by the same
// figures stretched as when their item is the current one.
//
//   reachling_store_sheet [--assets DIR] --out FILE.png
//
// The names, in the sheet's order, are printed one per line.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AssetsFolder.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/core/AssetFaults.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterCatalogue.h"
#include "game/core/GameArt.h"
#include "game/ui/StoreFigure.h"
#include "game/ui/UICharacterAnimator.h"

namespace {

// Places two cells per catalogue name on a canvas whose units are output pixels, then renders the
// canvas once offscreen and saves it. The order matters: figures are built and checked for asset
// faults, ticked once, told to animate if they are in a stretched row, and ticked 60 times more
// before the picture is taken. Bad arguments or assets exit with 2, and a failed save with 1.
constexpr int kSheetColumns = 10;
constexpr int kSheetCellWidth = 190;
constexpr int kSheetCellHeight = 430;

int SheetUsage(const char* problem) {
    std::fprintf(stderr,
                 "reachling_store_sheet: %s (usage: reachling_store_sheet [--assets DIR] "
                 "--out FILE.png)\n",
                 problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The i + 1 < argc test keeps the ++i below inside argv; an option without a value takes
        // the other branch and ends the run.
        if ((arg == "--assets" || arg == "--out") && i + 1 < argc) {
            (arg == "--assets" ? assets : out) = argv[++i];
        } else {
            return SheetUsage(("unknown option " + arg).c_str());
        }
    }
    if (out.empty()) {
        return SheetUsage("--out is required");
    }
    std::string folder;
    std::string problem;
    if (!app::ResolveAssetsFolder(assets, folder, problem)) {
        std::fprintf(stderr, "reachling_store_sheet: %s\n", problem.c_str());
        return 2;
    }
    std::vector<std::string> names = Reachling::CatalogueNames(folder);
    // An empty list is treated as an asset failure, and the reason is read from AssetFaults.
    if (names.empty()) {
        std::fprintf(stderr, "%s\n", engine::AssetFaults::first().c_str());
        return 2;
    }
    // Rounds up so a partly filled row still counts: 23 names give (23 + 9) / 10 = 3 groups. Each
    // group takes two rows, so that sheet is 1900 by 2580 pixels.
    int groups = (static_cast<int>(names.size()) + kSheetColumns - 1) / kSheetColumns;
    int width = kSheetColumns * kSheetCellWidth;
    int height = groups * 2 * kSheetCellHeight;

    // Silences the engine's log on stderr; the tool's own messages use fprintf directly and still
    // appear.
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine{engine::EngineConfig{.screen = {.width = width, .height = height}}};
    Reachling::GameArt art(folder);
    engine::Canvas& canvas = engine::Canvas::CreateObject(engine, "Store Sheet");
    // A constant scale of 1 makes one canvas unit one sheet pixel, so the cell constants can be
    // used as positions directly.
    canvas.scaler.mode = engine::CanvasScaleMode::ConstantPixelSize;
    canvas.scaler.scaleFactor = 1;
    std::vector<Reachling::UI::UICharacterAnimator*> stretched;
    for (size_t i = 0; i < names.size(); ++i) {
        int column = static_cast<int>(i) % kSheetColumns;
        int group = static_cast<int>(i) / kSheetColumns;
        for (int row = 0; row < 2; ++row) {
            engine::RectTransform& cell = engine::RectTransform::CreateObject(
                engine, names[i] + (row ? " stretched" : " resting"), &canvas.transform());
            float x = (column + 0.5f) * kSheetCellWidth;
            // Measured from the bottom of the sheet, so rows count down from height: in a sheet
            // 2580 high the first row starts at 2150 and the last at 0.
            float y = static_cast<float>(height - (group * 2 + row + 1) * kSheetCellHeight);
            // Each backdrop is 10 pixels smaller than its slot and inset by 5, which leaves a
            // 10-pixel gap between neighbours.
            cell.Place({0, 0}, {kSheetCellWidth - 10.0f, kSheetCellHeight - 10.0f}, {x, y + 5});
            cell.SetPivot({0.5f, 0});
            // Set again after the pivot, so that x and y + 5 refer to the cell's bottom middle.
            cell.SetAnchoredPosition({x, y + 5});
            auto& backdrop = cell.gameObject().AddComponent<engine::Image>();
            backdrop.color =
                row ? engine::Color{0.86f, 0.93f, 0.98f, 1} : engine::Color{0.93f, 0.96f, 0.9f, 1};
            auto* figure = Reachling::UI::BuildStoreFigure(engine, cell.transform(), art, names[i],
                                                           Reachling::CharacterFileName(names[i]));
            // A null figure is left out, since each pointer kept here is dereferenced later.
            if (row && figure) {
                stretched.push_back(figure);
            }
        }
        std::printf("%s\n", names[i].c_str());
    }
    // Checked once after every figure has been built, so a faulty asset stops the tool before it
    // writes a sheet.
    if (engine::AssetFaults::any()) {
        std::fprintf(stderr, "%s\n", engine::AssetFaults::first().c_str());
        return 2;
    }
    engine.Tick();
    for (auto* figure : stretched) {
        figure->AnimateSelection(0, 0);
    }
    // Gives the selection animation 60 frames to play, so the sheet shows where it has got to by
    // then. The resting figures go through the same ticks.
    for (int frame = 0; frame < 60; ++frame) {
        engine.Tick();
    }
    engine::OffscreenTarget target(width, height);
    target.Render(engine);
    if (!target.SavePng(out)) {
        std::fprintf(stderr, "reachling_store_sheet: %s: cannot write the sheet\n", out.c_str());
        return 1;
    }
    return 0;
}
