/*
 * Drives one skeleton from its data to a drawable mesh: time moves the animation state, the state
 * poses the skeleton, and the mesh is built from that pose on request. SetSkeletonData sets or
 * clears the skeleton, state and textures together, so the other methods need to test only one of
 * them.
 */
#include "engine/anim/SkeletonPlayer.h"

#include "engine/anim/SkeletonSystem.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

// AnimationName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoAnimationName;

}  // namespace

void SkeletonPlayer::SetSkeletonData(std::shared_ptr<const SkeletonData> data,
                                     std::string_view animation, bool loopAnimation) {
    data_ = std::move(data);
    textures_.reset();
    // The old mesh's batches hold raw pointers to textures that the reset above may have freed, so
    // the mesh goes with them.
    mesh_ = SkeletonMesh();
    if (!data_) {
        skeleton_.reset();
        state_.reset();
        return;
    }
    mesh_.ReserveFor(*data_);
    skeleton_.emplace(data_);
    state_.emplace(data_);
    state_->SetLogContext(owner_);
    if (Engine::HasCurrent()) {
        textures_ = Engine::Current().Module<SkeletonSystem>().TexturesOf(data_);
    } else {
        // Without an engine no image loads: every slot's attachments go without one.
        auto none = std::make_shared<SkeletonSystem::SlotTextures>();
        // Adds one null texture per attachment, which keeps the table indexable by slot and
        // attachment; the mesh then skips the sprites.
        for (const SlotData& slot : data_->slots) {
            none->emplace_back(slot.attachments.size());
        }
        textures_ = std::move(none);
    }
    loop = loopAnimation;
    if (!animation.empty()) {
        state_->SetAnimation(0, animation, loopAnimation);
    }
    Pose();
}

const std::string& SkeletonPlayer::AnimationName() const {
    return state_ ? state_->CurrentAnimationName(0) : kNoAnimationName;
}

void SkeletonPlayer::SetAnimationName(std::string_view name) {
    if (!state_) {
        return;
    }
    if (name.empty()) {
        state_->ClearTrack(0);
        return;
    }
    const TrackEntry* current = state_->GetCurrent(0);
    if (current && current->name() == name && current->loop == loop) {
        return;
    }
    state_->SetAnimation(0, name, loop);
}

void SkeletonPlayer::Advance(float deltaTime) {
    if (!state_) {
        return;
    }
    state_->Update(deltaTime * timeScale);
    Pose();
}

void SkeletonPlayer::Pose() {
    if (!skeleton_) {
        return;
    }
    // Starting from the setup pose keeps values of the previous pose from lingering where no
    // animation sets them. World transforms come last because they follow from the animated pose
    // and are what the mesh reads.
    skeleton_->SetToSetupPose();
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransforms();
    ++poseCount_;
}

const SkeletonMesh& SkeletonPlayer::BuildMesh(Color extraTint) {
    if (skeleton_) {
        mesh_.Build(*skeleton_, color * extraTint, *textures_);
    }
    return mesh_;
}

}  // namespace engine
