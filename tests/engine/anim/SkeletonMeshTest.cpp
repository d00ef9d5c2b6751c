/*
 * Checks that a mesh kept and rebuilt over several frames equals one built from nothing. Each case
 * is a list of steps: a step edits the pose, the world transforms are refreshed, and both meshes
 * are built from that pose and the same tint. The kept mesh carries its contents from step to
 * step, so a second step that undoes the first also tests the way back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonMesh.h"
#include "engine/anim/TestSkeletons.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A body on the root and a smaller hand on a child bone: with the body hidden, the hand's
// vertices take the place the body's had.
constexpr const char* kFigure = R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "position": [1, 0]}],
    "slots": [
        {"name": "body", "bone": "root", "attachment": "round", "attachments": {
            "round": {"shapes": [{"type": "ellipse", "radius": 0.5}]},
            "square": {"shapes": [{"type": "roundedRect", "size": [0.5, 0.5]}]}}},
        {"name": "hand", "bone": "arm", "attachment": "box", "attachments": {
            "box": {"shapes": [{"type": "roundedRect", "size": [0.3, 0.2], "fill": "#FF8000"}]}}}]})";

// The tint goes to Build and not into the skeleton, so a step can alter it while the pose stays as
// it was. Steps that leave it out use white.
struct Step {
    std::function<void(Skeleton&)> change;
    Color tint = Color::White();
};

struct RebuildCase {
    const char* label;
    std::vector<Step> steps;
};

class SkeletonMeshRebuild : public ::testing::TestWithParam<RebuildCase> {};

// Sizes are asserted first because memcmp reads as many bytes from the kept mesh as the fresh one
// holds. Comparing bytes is stricter than comparing floats: 0 and -0 would count as different.
void ExpectSameMesh(const SkeletonMesh& kept, const SkeletonMesh& fresh, size_t step) {
    ASSERT_EQ(kept.vertices().size(), fresh.vertices().size()) << "step " << step;
    ASSERT_EQ(kept.indices().size(), fresh.indices().size()) << "step " << step;
    EXPECT_EQ(
        std::memcmp(kept.vertices().data(), fresh.vertices().data(), fresh.vertices().size_bytes()),
        0)
        << "vertices, step " << step;
    EXPECT_EQ(
        std::memcmp(kept.indices().data(), fresh.indices().data(), fresh.indices().size_bytes()), 0)
        << "indices, step " << step;
    ASSERT_EQ(kept.batches().size(), fresh.batches().size()) << "step " << step;
    for (size_t b = 0; b < fresh.batches().size(); ++b) {
        EXPECT_EQ(kept.batches()[b].firstVertex, fresh.batches()[b].firstVertex);
        EXPECT_EQ(kept.batches()[b].vertexCount, fresh.batches()[b].vertexCount);
        EXPECT_EQ(kept.batches()[b].firstIndex, fresh.batches()[b].firstIndex);
        EXPECT_EQ(kept.batches()[b].indexCount, fresh.batches()[b].indexCount);
    }
    EXPECT_EQ(kept.bounds(), fresh.bounds()) << "step " << step;
}

// A mesh rebuilt frame after frame keeps what did not change; whatever changed, it must come
// out as a mesh built afresh from the same pose does.
TEST_P(SkeletonMeshRebuild, AKeptMeshMatchesOneBuiltAfresh) {
    auto data = test::ParseSkeleton(kFigure);
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data);
    // Holds one list per slot with a null texture for each attachment, here two for the body and
    // one for the hand, since these attachments are all plain shapes.
    std::vector<std::vector<std::shared_ptr<Texture>>> textures;
    for (const SlotData& slot : data->slots) {
        textures.emplace_back(slot.attachments.size());
    }
    SkeletonMesh kept;
    kept.ReserveFor(*data);
    // Built once before the first step, so that even step 0 is a rebuild over existing contents.
    kept.Build(skeleton, Color::White(), textures);
    const std::vector<Step>& steps = GetParam().steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].change(skeleton);
        // Has to run between the change and the builds: the steps edit local bone values, and the
        // world transforms are computed from those.
        skeleton.UpdateWorldTransforms();
        kept.Build(skeleton, steps[i].tint, textures);
        // Made anew in each step and without ReserveFor, so the output must not depend on space
        // having been reserved.
        SkeletonMesh fresh;
        fresh.Build(skeleton, steps[i].tint, textures);
        ExpectSameMesh(kept, fresh, i);
    }
}

void Nothing(Skeleton&) {}

// Labels become test names here, so they must be unique and hold only letters, digits or
// underscores. The body is hidden in two ways, by attachment index -1 and by an alpha of 0, and
// then shown again. The tint case ends by returning from half-transparent red to white.
INSTANTIATE_TEST_SUITE_P(
    Changes, SkeletonMeshRebuild,
    ::testing::Values(RebuildCase{"nothing", {{Nothing}, {Nothing}}},
                      RebuildCase{"aBoneMoves",
                                  {{[](Skeleton& s) {
                                       s.bones()[1].position = {1.5f, 0.25f};
                                   }},
                                   {[](Skeleton& s) { s.bones()[0].rotation = 30; }}}},
                      RebuildCase{"theBodyHidesAndShowsAgain",
                                  {{[](Skeleton& s) { s.slots()[0].attachment = -1; }},
                                   {[](Skeleton& s) { s.slots()[0].attachment = 0; }}}},
                      RebuildCase{"theBodyFadesOutAndBack",
                                  {{[](Skeleton& s) { s.slots()[0].color.a = 0; }},
                                   {[](Skeleton& s) { s.slots()[0].color.a = 1; }}}},
                      RebuildCase{"theBodySwitchesAttachment",
                                  {{[](Skeleton& s) { s.slots()[0].attachment = 1; }},
                                   {[](Skeleton& s) { s.slots()[0].attachment = 0; }}}},
                      RebuildCase{"aSlotsColourChanges", {{[](Skeleton& s) {
                                      // Slot 1 is the hand, so the body drawn before it stays
                                      // unchanged.
                                      s.slots()[1].color = {0.5f, 1, 1, 1};
                                  }}}},
                      RebuildCase{
                          "theTintChanges",
                          {{Nothing, {1, 1, 1, 0.5f}}, {Nothing, {1, 0, 0, 0.5f}}, {Nothing}}}),
    [](const ::testing::TestParamInfo<RebuildCase>& param) { return param.param.label; });

}  // namespace
