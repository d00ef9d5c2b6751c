#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderFixture.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/PlatformConverter.h"
#include "game/levels/PlatformPattern.h"
#include "game/levels/PolygonMesh.h"

namespace Reachling {
namespace {

using engine::Color;
using engine::Vector2;

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kBackground{0.1f, 0.1f, 0.1f, 1};

// Red on the left to blue on the right, sharp texels, tiling.
std::shared_ptr<engine::Texture> Ramp() {
    engine::ProceduralTexture ramp;
    ramp.kind = engine::ProceduralTexture::Kind::Gradient;
    ramp.direction = engine::ProceduralTexture::Direction::Horizontal;
    ramp.width = 32;
    ramp.height = 4;
    ramp.colors = {kRed, kBlue};
    ramp.filter = engine::TextureFilter::Nearest;
    return ramp.Generate();
}

// A platform 4 units wide with a 1 x 1 notch cut out of its top-right corner, drawn as a
// 2D shape with its bottom-left corner at `origin` and converted to a textured ground.
PolygonMesh& ConvertedGround(engine::Engine& engine, Vector2 origin,
                             std::shared_ptr<engine::Material> material,
                             PolygonMesh::UVType uvType) {
    engine::GameObject& platform = engine.CreateObject("Platform");
    platform.transform().SetPosition({origin.x, origin.y, 0});
    platform.AddComponent<engine::Shape2D>().SetVertices(
        {{0, 0}, {4, 0}, {4, 1}, {3, 1}, {3, 2}, {0, 2}});
    auto& pattern = platform.AddComponent<PlatformPattern>();
    pattern.groundMaterial = std::move(material);
    platform.AddComponent<PlatformConverter>().ConvertShapes();
    pattern.d->uvType = uvType;
    pattern.d->MakeMesh();
    return *pattern.d;
}

using GroundMeshScreenshot = RenderFixture;

TEST_F(GroundMeshScreenshot, ConvertedGroundShowsFitAndRepeatTexturesAndItsNotch) {
    camera->backgroundColor = kBackground;
    auto material = engine::Material::Textured(Ramp());
    ConvertedGround(engine, {-2, 0.5f}, material, PolygonMesh::UVType::fit);
    ConvertedGround(engine, {-2, -3.5f}, material, PolygonMesh::UVType::repeat);
    Frame();
    EXPECT_TRUE(target.SavePng(ScreenshotPath("ground_mesh_fit_and_repeat.png")));

    // Fit: one ramp over the whole width, whatever the height.
    EXPECT_TRUE(Near(At({-1.9f, 0.6f}), kRed, 0.1f));
    EXPECT_TRUE(Near(At({-1.9f, 2.4f}), kRed, 0.1f));
    EXPECT_TRUE(Near(At({1.9f, 0.6f}), kBlue, 0.1f));
    EXPECT_TRUE(Near(At({0, 1}), Color::Lerp(kRed, kBlue, 0.5f), 0.1f));
    // Repeat: a whole ramp in every unit.
    for (float x : {-2.0f, -1.0f, 0.0f, 1.0f}) {
        EXPECT_TRUE(Near(At({x + 0.05f, -3}), kRed, 0.1f)) << x;
        EXPECT_TRUE(Near(At({x + 0.95f, -3}), kBlue, 0.1f)) << x;
    }
    // The notch is left empty in both.
    EXPECT_TRUE(Near(At({1.5f, 2}), kBackground));
    EXPECT_TRUE(Near(At({1.5f, -2}), kBackground));
}

}  // namespace
}  // namespace Reachling
