/*
 * Checks how an outline of points becomes a mesh and how the object's filter, renderer and
 * collider follow it. The fixture's polygon starts as a rectangle with mesh generation on; a test
 * changes its public fields, calls MakeMesh to put them into effect, and looks at the mesh and the
 * components. The last tests save a mesh and tick the engine, because the choice between the saved
 * and the built mesh shows on the first frame. Components are looked up again at each use, since a
 * build can add or remove them.
 */
#include "game/levels/PolygonMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Reachling {
namespace {

using engine::Color;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::Vector2;
using engine::Vector3;
using UVType = PolygonMesh::UVType;

// The outline of a 3 x 2 rectangle from (1, 1), with a point on its top edge, which a
// triangulator must keep and which shows where along the bounds a vertex lands.
const std::vector<Vector3> kRectangle = {{1, 1, 0}, {4, 1, 0}, {4, 3, 0}, {2.5f, 3, 0}, {1, 3, 0}};

class PolygonMeshTest : public ::testing::Test {
protected:
    PolygonMeshTest() : polygon(engine.CreateObject("Ground").AddComponent<PolygonMesh>()) {
        polygon.vertices = kRectangle;
        polygon.generateMesh = true;
    }

    // Null while the object has no such component, which the tests use to see that a build added
    // or removed it.
    MeshRenderer* renderer() const { return polygon.GetComponent<MeshRenderer>(); }
    MeshFilter* filter() const { return polygon.GetComponent<MeshFilter>(); }

    // Must stay declared before `polygon`: members are initialised in this order, and the
    // reference is bound to an object that this engine creates.
    engine::Engine engine;
    PolygonMesh& polygon;
};

TEST_F(PolygonMeshTest, TextureCoordinatesFollowTheUvType) {
    struct Case {
        UVType type;
        std::vector<Vector2> uv;
    };
    // The rectangle spans x from 1 to 4 and y from 1 to 3. Its extra point (2.5, 3) lies 1.5 and 2
    // from the minimum, so `repeat` gives (1.5, 2), and `fit` divides by the size of 3 x 2 to give
    // (0.5, 1).
    const Case cases[] = {
        // Stretched once over the bounds: 0 to 1 both ways, whatever the size.
        {UVType::fit, {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0, 1}}},
        // One repeat per unit, counted from the bounds' minimum.
        {UVType::repeat, {{0, 0}, {3, 0}, {3, 2}, {1.5f, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        polygon.uvType = c.type;
        polygon.MakeMesh();
        // Fatal, because the loop below indexes both lists by the expected count.
        ASSERT_EQ(polygon.mesh->uv.size(), c.uv.size());
        for (size_t i = 0; i < c.uv.size(); ++i) {
            EXPECT_NEAR(polygon.mesh->uv[i].x, c.uv[i].x, 1e-5f)
                << static_cast<int>(c.type) << " vertex " << i;
            EXPECT_NEAR(polygon.mesh->uv[i].y, c.uv[i].y, 1e-5f)
                << static_cast<int>(c.type) << " vertex " << i;
        }
    }
}

TEST_F(PolygonMeshTest, OutlinesTriangulateIntoTheMeshWithItsOwnVertices) {
    struct Case {
        const char* what;
        std::vector<Vector3> outline;
        size_t triangles;
    };
    // A proper outline of n points gives n - 2 triangles: 2 for the square's four points and 4 for
    // the L's six. The square runs counter-clockwise and the L clockwise, so both directions have
    // to work. Outlines that enclose no area give no triangles, but still a mesh.
    const Case cases[] = {
        {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 2},
        {"clockwise L", {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}}, 4},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, 0},
        {"no points", {}, 0},
        {"points on a line", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, 0},
    };
    for (const Case& c : cases) {
        polygon.vertices = c.outline;
        polygon.MakeMesh();
        ASSERT_TRUE(polygon.mesh) << c.what;
        // The outline's points are kept as they are, in order and without additions, even when no
        // triangle uses them.
        EXPECT_EQ(polygon.mesh->vertices, c.outline) << c.what;
        EXPECT_EQ(polygon.mesh->triangles.size(), c.triangles * 3) << c.what;
        EXPECT_TRUE(polygon.mesh->IsValid()) << c.what;
        // The indices go into the mesh alone; the component's own list stays empty.
        EXPECT_TRUE(polygon.triangles.empty()) << c.what;
        // A flat outline has no extent to divide by; its coordinates must still be numbers.
        for (Vector2 uv : polygon.mesh->uv) {
            EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << c.what;
        }
    }
}

TEST_F(PolygonMeshTest, FirstBuildAddsARendererWithTheSortingAndAColouredMaterialOfItsOwn) {
    polygon.sortLayerID = 3;
    polygon.sortLayerOrder = -7;
    polygon.color = {0.2f, 0.4f, 0.6f, 1};
    polygon.MakeMesh();

    ASSERT_TRUE(renderer() && filter());
    EXPECT_EQ(renderer()->sortingLayerID(), 3);
    EXPECT_EQ(renderer()->sortingOrder, -7);
    ASSERT_TRUE(renderer()->sharedMaterial());
    EXPECT_EQ(renderer()->sharedMaterial()->shader, "Sprites/Default");
    EXPECT_EQ(renderer()->sharedMaterial()->color, polygon.color);
    EXPECT_EQ(filter()->mesh, polygon.mesh);
    // The size is that of the outline, 4 - 1 by 3 - 1 and flat in z; its offset from the origin
    // doesn't count.
    EXPECT_EQ(renderer()->bounds().size(), Vector3(3, 2, 0));
}

TEST_F(PolygonMeshTest, BuildWithAMaterialSharesAndRecoloursIt) {
    auto ground = engine::Material::Create("Ground");
    polygon.color = Color::Black();
    polygon.MakeMesh(ground);
    ASSERT_TRUE(renderer());
    // The renderer holds the very material that was passed, not a copy, so the build's colour
    // shows on whatever else uses that material.
    EXPECT_EQ(renderer()->sharedMaterial(), ground);
    EXPECT_EQ(ground->color, Color::Black());
}

TEST_F(PolygonMeshTest, RebuildKeepsTheRendererAndItsSortingAndOnlyRecoloursAndReplacesTheMesh) {
    auto first = engine::Material::Create("First");
    polygon.sortLayerOrder = 2;
    polygon.MakeMesh(first);
    auto oldMesh = polygon.mesh;

    // The second build picks up the new colour and points, but neither this sorting order nor the
    // second material: both were settled when the first build created the renderer. To change them
    // later, a caller has to go to the renderer itself.
    polygon.sortLayerOrder = 9;
    polygon.color = {1, 0, 0, 1};
    polygon.vertices = {{0, 0, 0}, {5, 0, 0}, {0, 5, 0}};
    polygon.MakeMesh(engine::Material::Create("Second"));

    std::vector<MeshRenderer*> renderers;
    polygon.gameObject().GetComponents(renderers);
    // Exactly one renderer, so the rebuild used the existing one and didn't add another beside it.
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_EQ(renderers[0]->sharedMaterial(), first);
    EXPECT_EQ(renderers[0]->sortingOrder, 2);
    EXPECT_EQ(first->color, Color(1, 0, 0, 1));
    EXPECT_NE(polygon.mesh, oldMesh);
    EXPECT_EQ(filter()->mesh, polygon.mesh);
    EXPECT_EQ(polygon.mesh->triangles.size(), 3u);
}

TEST_F(PolygonMeshTest, BuildingWithoutGenerateMeshRemovesTheFilterAndRendererAtOnce) {
    polygon.MakeMesh();
    ASSERT_TRUE(renderer() && filter());
    polygon.generateMesh = false;
    polygon.MakeMesh();
    // No tick lies between the build and these checks: the components are gone by the time
    // MakeMesh returns, so they can't be drawn for one more frame.
    EXPECT_FALSE(renderer());
    EXPECT_FALSE(filter());
    // The mesh itself is still built, for whoever reads it.
    EXPECT_EQ(polygon.mesh->triangles.size(), 9u);
}

TEST_F(PolygonMeshTest, ColliderFollowsTheOutlineAndGoesWhenTurnedOff) {
    polygon.transform().SetPosition({10, 0, 0});
    polygon.generateCollider = true;
    polygon.MakeMesh();
    auto* collider = polygon.GetComponent<engine::PolygonCollider2D>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->points().size(), kRectangle.size());
    // The object stands at x = 10 while the collider's points stay local. World point (12, 2) is
    // therefore (2, 2) in the outline, which is inside, and (2, 2) is (-8, 2), which is outside.
    EXPECT_TRUE(collider->OverlapPoint({12, 2}));
    EXPECT_FALSE(collider->OverlapPoint({2, 2}));

    polygon.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    polygon.MakeMesh();
    std::vector<engine::PolygonCollider2D*> colliders;
    polygon.gameObject().GetComponents(colliders);
    // After a second build there is still one collider, now with the new outline's three points; a
    // leftover one would keep the old shape solid.
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->points().size(), 3u);

    polygon.generateCollider = false;
    polygon.MakeMesh();
    EXPECT_FALSE(polygon.GetComponent<engine::PolygonCollider2D>());
}

TEST_F(PolygonMeshTest, SaveMeshKeepsTheBuiltMeshUnderAPathNamedAfterTheObject) {
    polygon.SaveMesh();
    // The object's id index goes into the file name, so two objects called "Ground" don't share a
    // path. With index 5 the name is "Ground5.asset", and "Hills_Ground5.asset" once the object
    // has a parent called "Hills".
    std::string number = std::to_string(polygon.gameObject().id().index);
    EXPECT_EQ(polygon.savedMesh, polygon.mesh);
    EXPECT_EQ(polygon.savedMeshPath, "Assets/Meshes/Ground" + number + ".asset");

    engine::GameObject& hills = engine.CreateObject("Hills");
    polygon.transform().SetParent(&hills.transform());
    polygon.SaveMesh();
    EXPECT_EQ(polygon.savedMeshPath, "Assets/Meshes/Hills_Ground" + number + ".asset");
}

TEST_F(PolygonMeshTest, BypassShowsTheSavedMeshWithAFreshMaterialOnTheFirstFrame) {
    // SaveMesh builds the mesh and its components itself, so the renderer can be used right after
    // it without a MakeMesh before.
    polygon.SaveMesh();
    auto saved = polygon.savedMesh;
    auto built = renderer()->sharedMaterial();
    polygon.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Building a different outline after the save makes the saved and the shown mesh differ;
    // otherwise the check after the tick would prove nothing.
    polygon.MakeMesh();
    polygon.bypass = true;
    polygon.color = {0, 1, 0, 1};

    engine.Tick();
    EXPECT_EQ(filter()->mesh, saved);
    ASSERT_TRUE(renderer()->sharedMaterial());
    // The built material is replaced and not recoloured. The new one takes the colour that was set
    // after the last build.
    EXPECT_NE(renderer()->sharedMaterial(), built);
    EXPECT_EQ(renderer()->sharedMaterial()->shader, "Sprites/Default");
    EXPECT_EQ(renderer()->sharedMaterial()->color, Color(0, 1, 0, 1));
}

// The same steps as above without `bypass`: a saved mesh exists, but it must not displace the
// newer built one or its material.
TEST_F(PolygonMeshTest, WithoutBypassTheFirstFrameLeavesTheBuiltMesh) {
    polygon.SaveMesh();
    polygon.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    polygon.MakeMesh();
    auto material = renderer()->sharedMaterial();
    engine.Tick();
    EXPECT_EQ(filter()->mesh, polygon.mesh);
    EXPECT_EQ(renderer()->sharedMaterial(), material);
}

}  // namespace
}  // namespace Reachling
