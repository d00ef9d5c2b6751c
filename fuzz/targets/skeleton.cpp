// A skeleton file: refused with one error, or loaded, posed by each of its animations and
// turned into triangles the way a frame draws it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ErrorLine.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/anim/SkeletonMesh.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // No folder of sprite images: a sprite's texture is simply missing, as when one fails.
    engine::SkeletonLoadResult result =
        engine::SkeletonLoader::Parse(text, "skeleton.json", "/nonexistent");
    if (!result) {
        RequireErrorLine(result.error);
        return 0;
    }
    engine::Skeleton skeleton(result.data);
    std::vector<std::vector<std::shared_ptr<engine::Texture>>> textures;
    for (const engine::SlotData& slot : result.data->slots) {
        textures.emplace_back(slot.attachments.size());
    }
    engine::SkeletonMesh mesh;
    for (const engine::Animation& animation : result.data->animations) {
        for (float time : {-1.0f, 0.0f, animation.duration * 0.5f, animation.duration}) {
            skeleton.SetToSetupPose();
            animation.Apply(skeleton, time);
            skeleton.UpdateWorldTransforms();
            mesh.Build(skeleton, engine::Color::White(), textures);
        }
    }
    return 0;
}
