#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonMesh.h"

namespace engine {

class Texture;

// What the world and the UI skeleton components share: a skeleton instance, the state that
// animates it, its tint and speed, and the mesh it is drawn with. The components advance it
// once per frame in the engine's Animation stage.
class SkeletonPlayer {
public:
    // Gives the player its skeleton, in the setup pose, and starts `animation` on track 0
    // with `loopAnimation` unless it is empty. Null data leaves the player without a skeleton.
    // Sprite images are loaded (once per engine) through SkeletonSystem.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data, std::string_view animation = {},
                         bool loopAnimation = true);
    bool hasSkeleton() const { return skeleton_.has_value(); }
    // Null when there is no skeleton.
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }

    // Both require a skeleton.
    Skeleton& skeleton() { return *skeleton_; }
    const Skeleton& skeleton() const { return *skeleton_; }
    AnimationState& state() { return *state_; }
    const AnimationState& state() const { return *state_; }

    // Track 0's current animation; empty when it plays none or there is no skeleton.
    const std::string& AnimationName() const;
    // Switches track 0 to `name` with the authored `loop` flag, unless it already plays that
    // animation with that flag; an empty name clears the track.
    void SetAnimationName(std::string_view name);

    // The loop flag SetAnimationName and the start animation use.
    bool loop = true;
    // Multiplies the frame time handed to the state.
    float timeScale = 1;
    // Advance with unscaled time, so the game's time scale does not slow this skeleton.
    bool unscaledTime = false;
    // Multiplies every slot's colour: the whole skeleton's colour and alpha.
    Color color = Color::White();
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Moves the animations on by `deltaTime` seconds (times timeScale) and poses the
    // skeleton. Does nothing without a skeleton.
    void Advance(float deltaTime);
    // Poses the skeleton at its animations' current times without moving them on.
    void Pose();
    // Counts the poses so far, so a drawer can tell that its mesh is out of date.
    uint64_t poseCount() const { return poseCount_; }

    // Rebuilds the mesh from the current pose and tint (times `extraTint`).
    const SkeletonMesh& BuildMesh(Color extraTint = Color::White());
    const SkeletonMesh& mesh() const { return mesh_; }

protected:
    // `owner` is the component that warnings about this skeleton name.
    explicit SkeletonPlayer(const Object* owner) : owner_(owner) {}
    ~SkeletonPlayer() = default;
    SkeletonPlayer(const SkeletonPlayer&) = delete;
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

private:
    const Object* owner_;
    std::shared_ptr<const SkeletonData> data_;
    std::optional<Skeleton> skeleton_;
    std::optional<AnimationState> state_;
    // Per slot, one loaded texture per attachment (null for vector shapes).
    // Shared by every player of the same skeleton.
    std::shared_ptr<const std::vector<std::vector<std::shared_ptr<Texture>>>> textures_;
    SkeletonMesh mesh_;
    uint64_t poseCount_ = 0;
};

}  // namespace engine
