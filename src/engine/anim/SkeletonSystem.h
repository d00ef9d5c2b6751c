#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"

namespace engine {

class BoneFollower;
class SkeletonPlayer;
class Texture;

// The engine's skeletal animation: loads skeleton files and their images once and shares
// them, and in the Animation stage of every frame (after tweens, before LateUpdate) advances
// every enabled skeleton component and then moves every bone follower onto its bone.
// Reach it with engine.Module<SkeletonSystem>().
class SkeletonSystem final : public EngineModule {
public:
    FrameStage stage() const override { return FrameStage::Animation; }
    void RunFrame(Engine& engine) override;

    // The skeleton in the file at `path`, loaded on first use. A file that does not load is
    // reported once as an asset fault and gives null from then on.
    std::shared_ptr<const SkeletonData> Load(const std::string& path);
    // The image at `path` for sprite attachments, loaded on first use; null, reported once as
    // an asset fault, when it cannot be read.
    std::shared_ptr<Texture> LoadTexture(const std::string& path);
    // Per slot, per attachment, the image of every sprite attachment of `data` (null where
    // there is none or it did not load). Made once per skeleton and shared by all its players.
    using SlotTextures = std::vector<std::vector<std::shared_ptr<Texture>>>;
    std::shared_ptr<const SlotTextures> TexturesOf(const std::shared_ptr<const SkeletonData>& data);

    // Components call these while enabled.
    void Add(SkeletonPlayer& player);
    void Remove(SkeletonPlayer& player);
    void Add(BoneFollower& follower);
    void Remove(BoneFollower& follower);

private:
    std::map<std::string, std::shared_ptr<const SkeletonData>> skeletons_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    struct SharedTextures {
        std::weak_ptr<const SkeletonData> data;  // a freed skeleton's address may come back
        std::shared_ptr<const SlotTextures> textures;
    };
    std::map<const SkeletonData*, SharedTextures> slotTextures_;
    // Removal during a frame leaves a null, compacted after the frame's pass.
    std::vector<SkeletonPlayer*> players_;
    std::vector<BoneFollower*> followers_;
    bool running_ = false;
};

}  // namespace engine
