/*
 * Checks backgrounds at three stages: the generated outlines, the shipped templates after
 * conversion, and their movement with the camera. The outline test works on plain point lists and
 * compares areas. The template tests register the real assets in an engine's library, look up each
 * background a theme lists, build it and convert it in place. The parallax test sets up its own
 * small scene and drives it tick by tick, since movement depends on the order of Init, sorting and
 * StartParallaxing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AssetFaults.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/shapes/Shape2D.h"
#include "engine/shapes/Triangulator.h"
#include "game/core/GameArt.h"
#include "game/levels/BackgroundConverter.h"
#include "game/levels/BackgroundShapes.h"
#include "game/levels/BackgroundTemplates.h"
#include "game/levels/LevelGroup.h"
#include "game/levels/Parallaxing.h"
#include "game/levels/PolygonMesh.h"

namespace Reachling {
namespace {

using engine::Vector2;
using Settings::BackgroundShapeKind;

// Adds half the cross product of two edges for each index triple: (0,0), (2,0), (2,1) gives |2 * 1
// - 2 * 0| / 2 = 1. The absolute value makes winding irrelevant and lets overlapping triangles add
// up instead of cancelling, so a bad triangulation shows as a wrong total.
float TriangleArea(const std::vector<Vector2>& outline, const std::vector<int>& triangles) {
    float area = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vector2 a = outline[static_cast<size_t>(triangles[i])];
        Vector2 b = outline[static_cast<size_t>(triangles[i + 1])];
        Vector2 c = outline[static_cast<size_t>(triangles[i + 2])];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Every kind, at sizes the backgrounds use and at extremes, gives simple polygons: their
// triangles cover exactly the outline's area (a self-crossing outline cannot be covered).
TEST(BackgroundShapesTest, EveryKindGivesSimpleOutlinesThatRepeatForTheSameSeed) {
    const BackgroundShapeKind kinds[] = {
        BackgroundShapeKind::hills,    BackgroundShapeKind::peaks,  BackgroundShapeKind::dunes,
        BackgroundShapeKind::mesas,    BackgroundShapeKind::spires, BackgroundShapeKind::pines,
        BackgroundShapeKind::trees,    BackgroundShapeKind::reeds,  BackgroundShapeKind::shards,
        BackgroundShapeKind::boulders, BackgroundShapeKind::clouds, BackgroundShapeKind::disc};
    struct Size {
        float height, spacing, size;
    };
    // Besides ordinary proportions these include tall shapes crowded together (height 10, spacing
    // 0.5) and low ones far apart (height 0.5, spacing 30). Twelve kinds, four sizes and three
    // seeds make 144 looks.
    const Size sizes[] = {{3, 6, 1}, {10, 0.5f, 0.3f}, {0.5f, 30, 4}, {6, 2, 2}};
    for (BackgroundShapeKind kind : kinds) {
        for (const Size& s : sizes) {
            for (uint32_t seed : {1u, 7u, 99u}) {
                Settings::BackgroundShapeLook look;
                look.kind = kind;
                look.height = s.height;
                look.spacing = s.spacing;
                look.size = s.size;
                look.seed = seed;
                auto outlines = BackgroundShapeOutlines(look);
                // Stops the test here because front() below must not be called on an empty list.
                ASSERT_FALSE(outlines.empty()) << static_cast<int>(kind);
                // Repeatability is judged by the number of outlines and the points of the first
                // one; the others are not compared.
                EXPECT_EQ(outlines.size(), BackgroundShapeOutlines(look).size());
                EXPECT_EQ(outlines.front(), BackgroundShapeOutlines(look).front());
                for (const auto& outline : outlines) {
                    ASSERT_GE(outline.size(), 3u);
                    float area = std::fabs(engine::Triangulator::SignedArea(outline));
                    float covered = TriangleArea(outline, engine::Triangulator::Triangles(outline));
                    // The tolerance is a thousandth of the area plus a fixed 0.001, so rounding
                    // does not fail very small outlines. An area of 20 may be off by 0.021.
                    EXPECT_NEAR(covered, area, area * 1e-3f + 1e-3f)
                        << "kind " << static_cast<int>(kind) << " seed " << seed << " spacing "
                        << s.spacing;
                }
            }
        }
    }
}

class ShippedBackgroundsTest : public ::testing::Test {
protected:
    ShippedBackgroundsTest() {
        engine::Log::SetStderrEnabled(false);
        // The fault record is reached through static calls and is not part of the engine, so it is
        // cleared before registration; a fault found afterwards then comes from these assets.
        engine::AssetFaults::Clear();
        names =
            RegisterBackgroundTemplates(library, std::make_shared<GameArt>(REACHLING_ASSETS_DIR));
    }
    ~ShippedBackgroundsTest() override { engine::Log::SetStderrEnabled(true); }

    engine::Engine engine;
    // Taken from the engine declared above it, and used by the constructor body, so the order of
    // these members matters.
    engine::TemplateLibrary& library = engine.Module<engine::TemplateLibrary>();
    std::vector<std::string> names;
};

// Each theme lists at least three backgrounds, each built from shapes that the converter
// turns into meshes, with something on each of the four background layers.
TEST_F(ShippedBackgroundsTest, EveryThemeHasThreeBackgroundsOnTheFourLayers) {
    // Checked before anything is built, so a broken asset is reported by its own message and not
    // as a missing template further down.
    ASSERT_TRUE(engine::AssetFaults::first().empty()) << engine::AssetFaults::first();
    LevelGroup group;
    ASSERT_TRUE(engine::LoadSettings(REACHLING_ASSETS_DIR "/settings/level_group.json", group));
    for (int t = 0; t < 10; ++t) {
        // Relies on the theme values running from 0 to 9 without gaps; a new theme needs the loop
        // bound raised to be covered.
        auto theme = static_cast<LevelTheme>(t);
        const auto& list = group.Backgrounds(theme);
        EXPECT_GE(list.size(), 3u) << ToString(theme);
        for (const engine::TemplateRef& ref : list) {
            const engine::Template* source = library.Find(ref.name);
            ASSERT_NE(source, nullptr) << ref.name;
            engine::GameObject* background = engine::Instantiate(*source);
            // Called directly, so the conversion is finished before the next lines look for
            // leftover shapes.
            background->AddComponent<BackgroundConverter>().ConvertShapes();
            std::vector<engine::Shape2D*> shapes;
            background->GetComponentsInChildren(shapes, true);
            EXPECT_TRUE(shapes.empty()) << ref.name << " keeps a shape";
            std::vector<PolygonMesh*> meshes;
            background->GetComponentsInChildren(meshes, true);
            EXPECT_GE(meshes.size(), 3u) << ref.name;
            std::set<int> layers;
            // Only direct children count here, whereas the mesh count above searches deeper. A
            // layer set on a grandchild alone would not satisfy the check.
            for (engine::Transform* child : background->transform().children()) {
                layers.insert(child->gameObject().layer());
            }
            for (int layer : {11, 12, 13, 14}) {
                EXPECT_TRUE(layers.count(layer)) << ref.name << " has nothing on layer " << layer;
            }
            // Removed at once so that the backgrounds do not pile up in the scene while the loop
            // goes through the lists.
            engine.DestroyImmediate(background);
        }
    }
}

TEST(ParallaxingTest, EachLayerMovesItsShareOfTheCameraAndOthersKeepTheirDepth) {
    engine::Engine engine;
    engine::GameObject& camera = engine.CreateObject("Main Camera");
    Parallaxing& parallax = camera.AddComponent<Parallaxing>();
    // With a smoothing of one frame a rate, each object moves exactly its share.
    parallax.smoothing = 60;
    // Each number serves twice: as the depth given to a layer's objects and as the share of the
    // camera's movement they follow. They belong to layers 11 to 14 in that order.
    parallax.zPosition = {0.9f, 0.7f, 0.5f, 0.25f};
    engine::GameObject& background = engine.CreateObject("Background");
    struct Case {
        int layer;
        float z;
    };
    // Layer 3 is no background layer: its object keeps the depth it was given.
    const Case cases[] = {{11, 0.9f}, {12, 0.7f}, {13, 0.5f}, {14, 0.25f}, {3, 0.4f}};
    std::vector<engine::Transform*> objects;
    for (const Case& c : cases) {
        engine::GameObject& object = engine.CreateObject("Layer", &background.transform());
        object.SetLayer(c.layer);
        // The starting depth 0.4 differs from the four layer depths, so a changed z proves the
        // sorting took effect, while the object on layer 3 proves it was left alone.
        object.transform().SetPosition({1, 2, 0.4f});
        objects.push_back(&object.transform());
    }
    engine.Tick();
    parallax.Init();
    for (engine::Transform* object : objects) {
        parallax.SortBackgroundObjects(*object);
    }
    engine.Tick();
    // This move comes before the start and must have no effect, then or later.
    camera.transform().SetPosition({10, 0, 0});
    engine.Tick();
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_FLOAT_EQ(objects[i]->position().x, 1) << "parallax runs only once started";
    }
    parallax.StartParallaxing();
    camera.transform().SetPosition({14, 0, 0});
    engine.Tick();
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_FLOAT_EQ(objects[i]->position().z, cases[i].z) << cases[i].layer;
        // Only the camera's way from 10 to 14 counts: layer 11 goes to 1 + 4 * 0.9 = 4.6, and the
        // object on layer 3 to 1 + 4 * 0.4 = 2.6. Counting from 0 would carry them much further.
        EXPECT_NEAR(objects[i]->position().x, 1 + 4 * cases[i].z, 1e-4f) << cases[i].layer;
        EXPECT_FLOAT_EQ(objects[i]->position().y, 2);
    }
    // A new level set-up stops the parallax until it is started again.
    parallax.Init();
    camera.transform().SetPosition({20, 0, 0});
    engine.Tick();
    // The camera went another 6 units, yet the object is still at 4.6.
    EXPECT_NEAR(objects[0]->position().x, 1 + 4 * 0.9f, 1e-4f);
}

}  // namespace
}  // namespace Reachling
