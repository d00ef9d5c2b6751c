/*
 * Converts a small square by several routes and checks what is left on the object afterwards. A
 * converter takes over the shape's outline, sorting layer and order, removes the shape, puts a
 * PolygonMesh in its place and then removes itself. With a PlatformPattern on the object, the mesh
 * goes to a child drawn with the pattern's material instead. The debugger components trigger the
 * same conversion on their first frame, and ShapeGroup keeps the generated meshes as saved ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/BackgroundConverter.h"
#include "game/levels/BackgroundDebugger.h"
#include "game/levels/PlatformConverter.h"
#include "game/levels/PlatformDebugger.h"
#include "game/levels/PlatformPattern.h"
#include "game/levels/PolygonMesh.h"
#include "game/levels/ShapeGroup.h"

namespace Reachling {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Shape2D;
using engine::Vector2;
using engine::Vector3;

// Four corners triangulate into 4 - 2 = 2 triangles, which is where the 6 indices expected below
// come from.
const std::vector<Vector2> kSquare = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};

// Polygon meshes hold 3D vertices, so the 2D outline is lifted to z = 0 before the two are
// compared.
std::vector<Vector3> Flat(const std::vector<Vector2>& points) {
    std::vector<Vector3> out;
    for (Vector2 p : points) {
        out.emplace_back(p.x, p.y, 0.0f);
    }
    return out;
}

class ConverterTest : public ::testing::Test {
protected:
    // Separate from ShapeObject so that a shape can also be put back on an object that has already
    // lost its own, as the rebuild test does.
    Shape2D& AddShape(GameObject& object, Color fill, const char* layer, int order) {
        auto& shape = object.AddComponent<Shape2D>();
        shape.SetVertices(kSquare);
        shape.fillColor = fill;
        shape.SetSortingLayerName(layer);
        shape.sortingOrder = order;
        return shape;
    }
    GameObject& ShapeObject(const std::string& name, engine::Transform* parent, Color fill,
                            const char* layer, int order) {
        GameObject& object = engine.CreateObject(name, parent);
        AddShape(object, fill, layer, order);
        return object;
    }
    static engine::MeshRenderer* RendererOf(const GameObject& object) {
        return object.GetComponent<engine::MeshRenderer>();
    }

    engine::Engine engine;
};

TEST_F(ConverterTest, BackgroundConverterReplacesEveryShapeBelowItInactiveOnesToo) {
    GameObject& background = engine.CreateObject("Background");
    background.transform().SetPosition({10, 0, 0});
    GameObject& hills =
        ShapeObject("Hills", &background.transform(), {0.1f, 0.6f, 0.2f, 1}, "Background", 4);
    GameObject& group = engine.CreateObject("Rocks", &background.transform());
    GameObject& rock =
        ShapeObject("Rock", &group.transform(), {0.5f, 0.5f, 0.5f, 1}, "Default", -2);
    // The parents add up to a world position of (10 + 0, 0 + 3) = (10, 3), the first world vertex
    // expected for the rock.
    rock.transform().SetLocalPosition({0, 3, 0});
    // Switching the group off makes the rock inactive through its parent, so a search that skips
    // inactive objects would leave its shape unconverted.
    group.SetActive(false);
    auto& converter = background.AddComponent<BackgroundConverter>();
    // The converter destroys itself inside ConvertShapes, after which the plain reference may no
    // longer be used. The engine reference turns null instead and can still be tested.
    engine::Ref<BackgroundConverter> ref = &converter;

    converter.ConvertShapes();

    EXPECT_FALSE(ref);
    std::vector<Shape2D*> shapes;
    // The flag includes inactive objects; without it a shape left on the rock would go unnoticed.
    background.GetComponentsInChildren(shapes, true);
    EXPECT_TRUE(shapes.empty());
    // The background and the group have no shape of their own, so they are only passed through and
    // get no mesh.
    EXPECT_FALSE(background.GetComponent<PolygonMesh>());
    EXPECT_FALSE(group.GetComponent<PolygonMesh>());

    struct Expected {
        GameObject* object;
        Color color;
        const char* layer;
        int order;
        Vector3 firstWorldVertex;
    };
    const Expected expected[] = {
        {&hills, {0.1f, 0.6f, 0.2f, 1}, "Background", 4, {10, 0, 0}},
        {&rock, {0.5f, 0.5f, 0.5f, 1}, "Default", -2, {10, 3, 0}},
    };
    for (const Expected& e : expected) {
        const std::string& name = e.object->name();
        std::vector<PolygonMesh*> meshes;
        e.object->GetComponents(meshes);
        // Asking for the whole list shows a mesh added twice, which fetching a single component
        // would hide.
        ASSERT_EQ(meshes.size(), 1u) << name;
        const PolygonMesh& polygon = *meshes[0];
        EXPECT_EQ(polygon.vertices, Flat(kSquare)) << name;
        // The vertices above stay local to the object, while these have its world position worked
        // in: the square's (0, 0) becomes (10, 0) on the hills and (10, 3) on the rock.
        ASSERT_EQ(polygon.worldVertices.size(), kSquare.size()) << name;
        EXPECT_EQ(polygon.worldVertices[0], e.firstWorldVertex) << name;
        EXPECT_EQ(polygon.color, e.color) << name;
        EXPECT_TRUE(polygon.generateMesh) << name;
        ASSERT_TRUE(polygon.mesh) << name;
        EXPECT_EQ(polygon.mesh->triangles.size(), 6u) << name;

        auto* renderer = RendererOf(*e.object);
        ASSERT_TRUE(renderer) << name;
        EXPECT_EQ(renderer->sortingLayerName(), e.layer) << name;
        EXPECT_EQ(renderer->sortingOrder, e.order) << name;
        EXPECT_EQ(renderer->sharedMaterial()->color, e.color) << name;
    }
}

TEST_F(ConverterTest, PlatformConverterWithoutPatternDrawsTheShapeInBlack) {
    // The fill is white so that the black mesh can only come from the converter, not from the
    // shape's own colour. Layer and order, by contrast, are carried over unchanged.
    GameObject& platform = ShapeObject("Platform", nullptr, Color::White(), "Target", 5);
    engine::Ref<PlatformConverter> converter = &platform.AddComponent<PlatformConverter>();
    converter->ConvertShapes();

    EXPECT_FALSE(converter);
    EXPECT_FALSE(platform.GetComponent<Shape2D>());
    auto* polygon = platform.GetComponent<PolygonMesh>();
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->color, Color::Black());
    EXPECT_EQ(polygon->vertices, Flat(kSquare));
    ASSERT_TRUE(RendererOf(platform));
    EXPECT_EQ(RendererOf(platform)->sortingLayerName(), "Target");
    EXPECT_EQ(RendererOf(platform)->sortingOrder, 5);
}

TEST_F(ConverterTest, PlatformConverterWithPatternTexturesTheGroundOneOrderBehind) {
    GameObject& platform = ShapeObject("Platform", nullptr, Color::White(), "Target", 5);
    auto& pattern = platform.AddComponent<PlatformPattern>();
    pattern.groundMaterial = engine::Material::Create("Rock");
    // The converter is gone when this call returns, so no reference to it is kept.
    platform.AddComponent<PlatformConverter>().ConvertShapes();

    EXPECT_FALSE(platform.GetComponent<Shape2D>());
    // The platform itself gets no mesh here. The ground hangs on a child, which can be removed or
    // rebuilt without touching the platform's other components.
    EXPECT_FALSE(platform.GetComponent<PolygonMesh>());
    EXPECT_FALSE(platform.GetComponent<PlatformConverter>());
    ASSERT_TRUE(pattern.preview && pattern.d);
    EXPECT_EQ(pattern.preview->name(), "TexturedGround");
    EXPECT_EQ(pattern.preview->transform().parent(), &platform.transform());
    EXPECT_EQ(pattern.d->color, Color::White());
    auto* renderer = RendererOf(*pattern.preview);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->sharedMaterial(), pattern.groundMaterial);
    EXPECT_EQ(renderer->sortingLayerName(), "Target");
    // One less than the shape's order of 5, on the same layer, so the ground is drawn behind
    // whatever shares the platform's old order.
    EXPECT_EQ(renderer->sortingOrder, 4);
}

// With no shape there is nothing to read an outline from, so no mesh appears, yet the converter
// still cleans itself up.
TEST_F(ConverterTest, PlatformConverterOnAnObjectWithoutAShapeOnlyRemovesItself) {
    GameObject& empty = engine.CreateObject("Empty");
    engine::Ref<PlatformConverter> converter = &empty.AddComponent<PlatformConverter>();
    converter->ConvertShapes();
    EXPECT_FALSE(converter);
    EXPECT_FALSE(empty.GetComponent<PolygonMesh>());
}

TEST_F(ConverterTest, DebuggersConvertTheirObjectOnTheirFirstFrame) {
    GameObject& background = engine.CreateObject("Background");
    GameObject& hill =
        ShapeObject("Hill", &background.transform(), Color::White(), "Background", 0);
    background.AddComponent<BackgroundDebugger>();
    GameObject& platform = ShapeObject("Platform", nullptr, Color::White(), "Default", 0);
    platform.AddComponent<PlatformDebugger>();
    // Adding a debugger changes nothing yet: both shapes are still there until the first frame
    // runs.
    EXPECT_TRUE(hill.GetComponent<Shape2D>());
    EXPECT_TRUE(platform.GetComponent<Shape2D>());

    engine.Tick();

    EXPECT_FALSE(hill.GetComponent<Shape2D>());
    EXPECT_TRUE(hill.GetComponent<PolygonMesh>());
    // No converter may stay behind on either object once the frame has done its work.
    EXPECT_FALSE(background.GetComponent<BackgroundConverter>());
    ASSERT_TRUE(platform.GetComponent<PolygonMesh>());
    EXPECT_EQ(platform.GetComponent<PolygonMesh>()->color, Color::Black());
    EXPECT_FALSE(platform.GetComponent<PlatformConverter>());
}

TEST_F(ConverterTest, ShapeGroupSavesTheMeshOfEveryPolygonBelowIt) {
    GameObject& root = engine.CreateObject("Group");
    auto& group = root.AddComponent<ShapeGroup>();
    GameObject& a = engine.CreateObject("A", &root.transform());
    // B hangs below A rather than directly below the group, so the search has to go deeper than
    // the group's own children.
    GameObject& b = engine.CreateObject("B", &a.transform());
    std::vector<PolygonMesh*> polygons = {&a.AddComponent<PolygonMesh>(),
                                          &b.AddComponent<PolygonMesh>()};
    for (PolygonMesh* polygon : polygons) {
        // Only the outline is set and no mesh is built here, so SaveMeshes has to see to it that
        // there is one to save.
        polygon->vertices = Flat(kSquare);
    }

    group.SaveMeshes();

    ASSERT_EQ(group.allShapes.size(), 2u);
    for (size_t i = 0; i < polygons.size(); ++i) {
        // The order is parent before child: A's polygon comes first, then B's.
        EXPECT_EQ(group.allShapes[i].Get(), polygons[i]);
        ASSERT_TRUE(polygons[i]->savedMesh);
        EXPECT_EQ(polygons[i]->savedMesh, polygons[i]->mesh);
        EXPECT_EQ(polygons[i]->savedMesh->triangles.size(), 6u);
    }
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The file name joins the parent's name and the object's own, here A and B, and may go on
    // after them.
    EXPECT_EQ(polygons[1]->savedMeshPath.rfind("Assets/Meshes/A_B", 0), 0u);
}

TEST_F(ConverterTest, GenerateTextureOnAnObjectWithoutAShapeDoesNothing) {
    GameObject& object = engine.CreateObject("Bare");
    auto& pattern = object.AddComponent<PlatformPattern>();
    // Without a shape the call returns before making the child, so no empty ground object is left
    // behind.
    pattern.GenerateTexture();
    EXPECT_FALSE(pattern.preview);
    EXPECT_EQ(object.transform().childCount(), 0);
}

TEST_F(ConverterTest, GenerateTextureReplacesTheShapeAndASecondCallRebuildsTheSameChild) {
    GameObject& platform = ShapeObject("Platform(Clone)", nullptr, Color::White(), "Default", 3);
    auto& pattern = platform.AddComponent<PlatformPattern>();
    pattern.groundMaterial = engine::Material::Create("Rock");
    pattern.GenerateTexture();

    EXPECT_FALSE(platform.GetComponent<Shape2D>());
    ASSERT_TRUE(pattern.preview && pattern.d);
    // Again one order behind the shape: 3 - 1 = 2.
    EXPECT_EQ(RendererOf(*pattern.preview)->sortingOrder, 2);
    EXPECT_EQ(pattern.preview->transform().localPosition(), Vector3());

    // A shape put back (a level preview does) is rebuilt into the same child.
    AddShape(platform, Color::White(), "Default", 3).SetVertices({{0, 0}, {4, 0}, {0, 4}});
    // Held on to so that the rebuilt mesh can be told from the first one.
    auto oldMesh = pattern.d->mesh;
    pattern.GenerateTexture();
    EXPECT_EQ(platform.transform().childCount(), 1);
    EXPECT_NE(pattern.d->mesh, oldMesh);
    // The new outline is a triangle, so 3 indices instead of the square's 6 prove that the mesh
    // follows the new shape.
    EXPECT_EQ(pattern.d->mesh->triangles.size(), 3u);
}

TEST_F(ConverterTest, HideTextureRemovesTheChildAndShowsTheShapeInBlack) {
    GameObject& platform = ShapeObject("Platform", nullptr, Color::White(), "Default", 0);
    auto& pattern = platform.AddComponent<PlatformPattern>();
    // This route takes its outline from the caller and leaves the shape on the platform, which is
    // why there is still a shape to show again below.
    pattern.GenerateTextureRuntime(Flat(kSquare), 0, 0);
    ASSERT_TRUE(pattern.preview);

    pattern.HideTexture();
    EXPECT_FALSE(pattern.preview);
    EXPECT_FALSE(pattern.d);
    // No frame has run since the call, so the child is removed at once and not at the end of a
    // frame.
    EXPECT_EQ(platform.transform().childCount(), 0);
    EXPECT_EQ(platform.GetComponent<Shape2D>()->fillColor, Color::Black());
}

}  // namespace
}  // namespace Reachling
