/*
 * Builds store figures from character files and checks their stretching, their class and the
 * faults reported when a file is missing. Asset faults and the log switch are shared by the whole
 * process, so the tests clear the faults and mute the log at the start and restore both at the
 * end. The last test fills the catalogue module by hand to see when its look replaces the file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/AssetFaults.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CatalogueLooks.h"
#include "game/characters/CharacterCatalogue.h"
#include "game/characters/CharacterLook.h"
#include "game/core/GameArt.h"
#include "game/ui/StoreFigure.h"
#include "game/ui/UICharacterAnimator.h"
#include "game/ui/UICharacterKarateka.h"
#include "game/ui/UICharacterTree.h"

namespace Reachling::UI {
namespace {

class EveryStoreFigure : public ::testing::TestWithParam<std::string> {
protected:
    // The members are built before this body runs, so the clearing also drops faults recorded
    // while the art was opened. What a test sees afterwards comes from building the figure.
    EveryStoreFigure() {
        engine::Log::SetStderrEnabled(false);
        engine::AssetFaults::Clear();
    }
    ~EveryStoreFigure() override {
        engine::AssetFaults::Clear();
        engine::Log::SetStderrEnabled(true);
    }

    engine::Engine engine;
    GameArt art{REACHLING_ASSETS_DIR};
};

TEST_P(EveryStoreFigure, IsBuiltFromItsCharacterFileAndStretchesWhenCurrent) {
    engine::Canvas& canvas = engine::Canvas::CreateObject(engine, "Store");
    UICharacterAnimator* figure = BuildStoreFigure(engine, canvas.transform(), art, GetParam(),
                                                   CharacterFileName(GetParam()));
    ASSERT_NE(figure, nullptr) << engine::AssetFaults::first();
    EXPECT_FALSE(engine::AssetFaults::any()) << engine::AssetFaults::first();
    ASSERT_TRUE(figure->body && figure->top);
    float resting = figure->body->sizeDelta().y;
    // Zeros stand for the figure's own delay and stretch time; the 60 frames below have to be
    // enough for both.
    figure->AnimateSelection(0, 0);
    for (int i = 0; i < 60; ++i) {
        engine.Tick();
    }
    EXPECT_GT(figure->body->sizeDelta().y, resting + 100);
    EXPECT_NEAR(figure->top->anchoredPosition().y, figure->topStretchY, 1e-3f);
    // These two characters share one class, so the ballerina is expected to be a
    // UICharacterKarateka as well.
    if (GetParam() == "Karateka" || GetParam() == "Ballerina") {
        EXPECT_NE(dynamic_cast<UICharacterKarateka*>(figure), nullptr);
    }
    if (GetParam() == "Tree") {
        auto* tree = dynamic_cast<UICharacterTree*>(figure);
        ASSERT_NE(tree, nullptr);
        // The third branch is the last to grow, so seeing it in Grow shows that the whole sequence
        // was started.
        EXPECT_EQ(tree->branch3->AnimationName(), "Grow");
    }
}

// The names are read from the assets when the tests are registered, so a character added to the
// catalogue is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryStoreFigure,
                         ::testing::ValuesIn(CatalogueNames(REACHLING_ASSETS_DIR)));

TEST(StoreFigure, AMissingCharacterFileIsOneFaultLineAndNoFigure) {
    engine::Log::SetStderrEnabled(false);
    engine::AssetFaults::Clear();
    engine::Engine engine;
    GameArt art{REACHLING_ASSETS_DIR};
    engine::Canvas& canvas = engine::Canvas::CreateObject(engine, "Store");
    EXPECT_EQ(BuildStoreFigure(engine, canvas.transform(), art, "Nobody", "characters/nobody.json"),
              nullptr);
    // The fault has to name the file, since the caller gets nothing but a null pointer.
    EXPECT_NE(engine::AssetFaults::first().find("nobody.json"), std::string::npos);
    engine::AssetFaults::Clear();
    engine::Log::SetStderrEnabled(true);
}

// The look the catalogue read is used only with the catalogue's own art; any other art reads
// the file, here missing.
TEST(StoreFigure, TakesTheCatalogueLookOnlyWhenDrawnWithTheCatalogueArt) {
    engine::Log::SetStderrEnabled(false);
    engine::AssetFaults::Clear();
    engine::Engine engine;
    auto look = std::make_shared<Settings::CharacterLook>();
    ASSERT_TRUE(engine::LoadSettings(REACHLING_ASSETS_DIR "/characters/default_snake.json", *look));
    // An altered width marks this look: at 0.5 the body must come out 0.5 * 110 = 55 wide, which
    // tells it apart from an unchanged one.
    look->look.width = 0.5f;
    auto& catalogue = engine.Module<CatalogueLooks>();
    catalogue.art = std::make_shared<GameArt>(REACHLING_ASSETS_DIR);
    // The look is filed under a name whose file does not exist, so a figure for it can come from
    // nowhere but this entry.
    catalogue.looks["Nobody"] = look;
    engine::Canvas& canvas = engine::Canvas::CreateObject(engine, "Store");

    UICharacterAnimator* figure = BuildStoreFigure(engine, canvas.transform(), *catalogue.art,
                                                   "Nobody", "characters/nobody.json");
    ASSERT_NE(figure, nullptr) << engine::AssetFaults::first();
    EXPECT_FALSE(engine::AssetFaults::any()) << engine::AssetFaults::first();
    EXPECT_NEAR(figure->body->sizeDelta().x, 0.5f * 110, 1e-3f);

    // The same folder but another object: it is the art instance that decides, not the path it was
    // read from.
    GameArt other{REACHLING_ASSETS_DIR};
    EXPECT_EQ(
        BuildStoreFigure(engine, canvas.transform(), other, "Nobody", "characters/nobody.json"),
        nullptr);
    EXPECT_NE(engine::AssetFaults::first().find("nobody.json"), std::string::npos);
    engine::AssetFaults::Clear();
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace Reachling::UI
