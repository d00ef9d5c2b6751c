/*
 * Plays a branch's growing and withering and carries it along a moving segment. SetPositionAnchor
 * stores two points and the branch's fraction between them, and Update then places and turns the
 * branch from wherever those points are. Withering ends the ride.
 */
#include "game/characters/TreeBranch.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/SegmentFraction.h"

namespace Reachling {

using engine::Quaternion;
using engine::Vector3;

void TreeBranch::Grow() {
    if (skeleton && skeleton->hasSkeleton()) {
        skeleton->state().timeScale = growTimeScale;
        skeleton->state().SetAnimation(0, grow, false);
    }
}

void TreeBranch::Wither(float timeScale) {
    // Update stops here, so the branch withers in the place it had reached.
    isActive = false;
    if (skeleton && skeleton->hasSkeleton()) {
        skeleton->state().timeScale = timeScale;
        skeleton->state().SetAnimation(0, shrink, false);
    }
}

void TreeBranch::Shrink() {
    Wither(shrinkTimeScale);
}

void TreeBranch::ShrinkFaster() {
    Wither(fasterShrinkTimeScale);
}

void TreeBranch::Init() {
    if (skeleton) {
        skeleton->SetAnimationName(hidden);
    }
    gameObject().SetActive(false);
    transform().SetLocalPosition(Vector3());
    transform().SetLocalScale(Vector3::One());
    transform().SetLocalRotation(Quaternion::Identity());
}

void TreeBranch::SetPositionAnchor(engine::Transform* _a, engine::Transform* _b) {
    isActive = true;
    a = _a;
    b = _b;
    if (_a && _b) {
        // Measured from the branch's present place, so it must already stand where it grew. On a
        // segment of length 2, a branch 0.5 short of the end gets 0.75.
        t = FractionAlongSegment(Vector3::Distance(transform().position(), _b->position()),
                                 Vector3::Distance(_a->position(), _b->position()));
    }
}

void TreeBranch::Disable() {
    gameObject().SetActive(false);
}

void TreeBranch::Update() {
    engine::Transform* from = a.Get();
    engine::Transform* to = b.Get();
    if (!isActive || !from || !to) {
        return;
    }
    Vector3 start = from->position();
    Vector3 end = to->position();
    transform().SetPosition(Vector3::Lerp(start, end, t));
    Vector3 along = end - start;
    // Two points in one place give no direction: the branch keeps its turn.
    if (along.Length() > 1e-5f) {
        direction = along.Normalized();
        // The forward axis stays fixed and the up axis is pointed along the segment, so the branch
        // turns with the trunk.
        transform().SetRotation(Quaternion::LookRotation(Vector3::Forward(), direction));
    }
}

}  // namespace Reachling
