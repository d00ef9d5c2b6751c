#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/shapes/Shape2D.h"
#include "game/levels/BackgroundCache.h"
#include "game/levels/PolygonMesh.h"

namespace Reachling {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Two small backgrounds of shapes: "near" with two layers, "far" with one.
class BackgroundCacheTest : public ::testing::Test {
protected:
    BackgroundCacheTest() {
        engine::Log::SetStderrEnabled(false);
        auto& library = engine.Module<engine::TemplateLibrary>();
        library.Add(Background("near", {{1, 2, 0}, {-3, 0.5f, 0}}));
        library.Add(Background("far", {{0, 4, 0}}));
    }
    ~BackgroundCacheTest() override { engine::Log::SetStderrEnabled(true); }

    static engine::Template Background(const char* name, std::vector<Vector3> layers) {
        return {name, [name, layers](engine::Engine& e, Transform* parent) -> GameObject& {
                    GameObject& root = e.CreateObject(name, parent);
                    for (Vector3 at : layers) {
                        GameObject& layer = e.CreateObject("layer", &root.transform());
                        layer.transform().SetLocalPosition(at);
                        layer.AddComponent<engine::Shape2D>().SetVertices(
                            {{0, 0}, {2, 0}, {2, 1}, {0, 1}});
                    }
                    return root;
                }};
    }
    static std::vector<Vector3> LayerPositions(GameObject& background) {
        std::vector<Vector3> at;
        for (Transform* child : background.transform().children()) {
            at.push_back(child->localPosition());
        }
        return at;
    }
    static std::shared_ptr<engine::Mesh> FirstMesh(GameObject& background) {
        std::vector<engine::MeshFilter*> filters;
        background.GetComponentsInChildren(filters, true);
        return filters.empty() ? nullptr : filters.front()->mesh;
    }

    engine::Engine engine;
    BackgroundCache cache;
};

// A restart shows the same converted copy again, put back where the template placed its
// layers (the parallax had moved them), without converting anything a second time.
TEST_F(BackgroundCacheTest, ABackgroundShownAgainIsTheSameConvertedCopyPutBack) {
    GameObject* first = cache.Show({"near"});
    ASSERT_NE(first, nullptr);
    std::vector<engine::Shape2D*> shapes;
    first->GetComponentsInChildren(shapes, true);
    EXPECT_TRUE(shapes.empty());
    std::vector<PolygonMesh*> meshes;
    first->GetComponentsInChildren(meshes, true);
    EXPECT_EQ(meshes.size(), 2u);
    std::shared_ptr<engine::Mesh> mesh = FirstMesh(*first);
    const std::vector<Vector3> homes = LayerPositions(*first);

    first->transform().SetPosition({5, 5, 0});
    for (Transform* child : first->transform().children()) {
        child->SetLocalPosition(child->localPosition() + Vector3{7, 0, 3});
    }
    cache.Hide(first);
    EXPECT_FALSE(first->activeSelf());

    GameObject* again = cache.Show({"near"});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), Vector3(0, 0, 0));
    EXPECT_EQ(LayerPositions(*again), homes);
    EXPECT_EQ(FirstMesh(*again), mesh);
}

// Each template keeps a copy of its own; a copy whose object is gone is built anew.
TEST_F(BackgroundCacheTest, EachTemplateHasItsOwnCopyAndALostOneIsRebuilt) {
    GameObject* near = cache.Show({"near"});
    cache.Hide(near);
    GameObject* far = cache.Show({"far"});
    ASSERT_NE(far, nullptr);
    EXPECT_NE(far, near);
    EXPECT_EQ(far->name(), "far");
    cache.Hide(far);
    EXPECT_EQ(cache.Show({"near"}), near);
    cache.Hide(near);

    engine.DestroyImmediate(far);
    GameObject* rebuilt = cache.Show({"far"});
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->name(), "far");
    EXPECT_TRUE(rebuilt->activeSelf());

    EXPECT_EQ(cache.Show({"missing"}), nullptr);
}

// A background prepared ahead is converted and hidden until shown; showing it hands out that
// copy. Preparing one already converted, even while it shows, leaves it as it is.
TEST_F(BackgroundCacheTest, APreparedBackgroundIsConvertedHiddenAndShownAsItIs) {
    cache.Prepare({"near"});
    std::vector<GameObject*> roots;
    engine.activeScene().GetRootObjects(roots);
    ASSERT_EQ(roots.size(), 1u);
    GameObject* prepared = roots.front();
    EXPECT_EQ(prepared->name(), "near");
    EXPECT_FALSE(prepared->activeSelf());
    std::vector<PolygonMesh*> meshes;
    prepared->GetComponentsInChildren(meshes, true);
    EXPECT_EQ(meshes.size(), 2u);
    std::shared_ptr<engine::Mesh> mesh = FirstMesh(*prepared);

    GameObject* shown = cache.Show({"near"});
    EXPECT_EQ(shown, prepared);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(FirstMesh(*shown), mesh);

    cache.Prepare({"near"});
    EXPECT_TRUE(shown->activeSelf());
    cache.Prepare({});
    cache.Prepare({"missing"});
    EXPECT_EQ(cache.Show({"near"}), prepared);
}

// Hiding something the cache did not show destroys it, as the set-up did before.
TEST_F(BackgroundCacheTest, HidingAForeignObjectDestroysIt) {
    GameObject& other = engine.CreateObject("other");
    engine::Ref<GameObject> ref = &other;
    cache.Hide(&other);
    cache.Hide(nullptr);
    engine.Tick();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Reachling
