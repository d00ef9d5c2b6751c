/*
 * Keeps a figure on a body that stretches, falls and then travels. While extending, the figure
 * sits midway between start and end; after release it rides one segment at fraction t, both placed
 * per frame from OnFrame. OnDrop picks that segment and sets segmentIndex, from which the forward
 * and backward steps walk with tweens instead of per-frame placement. OnReset kills those walks
 * and the fall's slides and returns start and end to tail and head.
 */
#include "game/characters/Karateka.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/character/CharacterParts.h"
#include "game/character/SnakeController.h"
#include "game/character/SnakeMotor.h"
#include "game/character/SnakeRenderer.h"
#include "game/character/SnakeSettings.h"
#include "game/characters/CharacterBehaviours.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/SegmentFraction.h"

namespace Reachling {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Below this a segment has no length to divide by.
constexpr float kKaratekaMinSegment = 1e-4f;

Vector3 KaratekaFlatMidpoint(const Transform& a, const Transform& b) {
    return Vector3((a.position().xy() + b.position().xy()) * 0.5f);
}

}  // namespace

void Karateka::Wire(const Look& look, const CharacterBinding& binding) {
    const CharacterParts& parts = binding.parts;
    animatedBody = parts.Transform("values.animatedBody", look.animatedBody);
    idle = binding.look.idle;
    extending = binding.look.extending;
    skeleton = parts.Skeleton("values.skeleton", look.skeleton);
    tailDropPosX = look.tailDropPosX;
    bodyDropPosX = look.bodyDropPosX;
}

void Karateka::OnEnable() {
    if (SnakeRenderer* renderer = GetComponent<SnakeRenderer>()) {
        start = renderer->tail;
        end = renderer->head;
    }
}

Transform* Karateka::SegmentPoint(int index) const {
    if (!snakeMotor || index < 0 || index >= SegmentCount()) {
        return nullptr;
    }
    return snakeMotor->generatedSegments[static_cast<size_t>(index)].Get();
}

int Karateka::SegmentCount() const {
    return snakeMotor ? static_cast<int>(snakeMotor->generatedSegments.size()) : 0;
}

void Karateka::FaceAlong(Transform& from, Transform& to) {
    Vector3 along = to.position() - from.position();
    // Two points in one place give no direction: the figure keeps its turn.
    if (along.Length() < kKaratekaMinSegment) {
        return;
    }
    direction = along.Normalized();
    // Forward stays the viewing axis and the direction is passed as up, so the figure's up axis
    // points along the segment: a direction of (1, 0, 0) gives the same turn as -90 degrees about
    // z.
    animatedBody->SetRotation(Quaternion::LookRotation(Vector3::Forward(), direction));
}

void Karateka::WalkTo(Transform& point) {
    if (!settings) {
        return;
    }
    // Speed based, so moveSpeed stands in the duration argument as units per second and a longer
    // segment takes longer: 2 units at speed 4 last 0.5 s.
    engine::TweenPosition(*animatedBody, point.position(), settings->moveSpeed)
        .SetSpeedBased()
        .SetEase(settings->moveEasing);
}

void Karateka::PlaceOnSegment() {
    Transform* from = start.Get();
    Transform* to = end.Get();
    if (!from || !to) {
        return;
    }
    Vector3 a(from->position().xy());
    Vector3 b(to->position().xy());
    animatedBody->SetPosition(Vector3::Lerp(a, b, t));
    FaceAlong(*from, *to);
}

void Karateka::OnFrame() {
    Snake::OnFrame();
    if (!perFrameMovement || !animatedBody || !snakeController) {
        return;
    }
    // The release is tested first, so it wins if extending is still set too; with neither set the
    // figure is left where it is.
    if (snakeController->released) {
        PlaceOnSegment();
    } else if (snakeController->extending) {
        if (start && end) {
            animatedBody->SetPosition(KaratekaFlatMidpoint(*start, *end));
        }
    }
}

void Karateka::OnExtend() {
    perFrameMovement = true;
    // The flag stays up until OnDrop clears it, so repeated calls in one stretch don't restart the
    // loop from its first frame.
    if (!extendingAnimation && skeleton && skeleton->AnimationName() != extending) {
        skeleton->state().SetAnimation(0, extending, true);
        extendingAnimation = true;
    }
}

void Karateka::OnContinue() {
    if (animatedBody) {
        animatedBody->SetRotation(Quaternion::Identity());
    }
}

void Karateka::OnReset() {
    // The fall's slides must not move the pieces after they are put back.
    dropTweens_.End();
    if (!snakeRenderer || !animatedBody) {
        return;
    }
    SnakeRenderer& renderer = *snakeRenderer;
    // The walk tweens are not kept in dropTweens_, so they are killed by their target; one left
    // running would drag the figure off the midpoint set below.
    engine::Tweens().KillTweensOf(animatedBody.Get());
    perFrameMovement = false;
    start = renderer.tail;
    end = renderer.head;
    animatedBody->SetRotation(Quaternion::Identity());
    if (renderer.movingBody) {
        renderer.movingBody->SetRotation(Quaternion::Identity());
    }
    if (renderer.tail && renderer.head) {
        animatedBody->SetPosition(KaratekaFlatMidpoint(*renderer.tail, *renderer.head));
    }
    t = 0.5f;
}

void Karateka::OnDrop() {
    if (!snakeRenderer || !animatedBody) {
        return;
    }
    SnakeRenderer& renderer = *snakeRenderer;
    float figureY = animatedBody->position().y;
    int count = SegmentCount();
    int found = -1;
    // Takes the first point above the figure as the segment's end. With points at heights 1, 2 and
    // 3 and the figure at 1.5, found is 1: start is point 0, end is point 1 and segmentIndex is 1.
    // A found of 0 starts at the tail.
    for (int i = 0; i < count; ++i) {
        Transform* point = SegmentPoint(i);
        if (point && point->position().y > figureY) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        end = SegmentPoint(found);
        start = found == 0 ? renderer.tail.Get() : SegmentPoint(found - 1);
        segmentIndex = found;
    } else {
        end = renderer.head;
        start = count == 0 ? renderer.tail.Get() : SegmentPoint(count - 1);
        // The figure stands beyond the last point: its first step forward is to the head,
        // its first step back to that last point.
        segmentIndex = count;
    }
    // With no generated points the body is one piece from tail to head, and the figure stays in
    // its middle as it did while extending.
    if (start == renderer.tail && end == renderer.head) {
        t = 0.5f;
    } else if (start && end) {
        t = FractionAlongSegment(Vector3::Distance(animatedBody->position(), end->position()),
                                 Vector3::Distance(start->position(), end->position()));
    }
    if (skeleton) {
        skeleton->state().SetAnimation(0, idle, true);
    }
    extendingAnimation = false;
    if (renderer.movingBody) {
        dropTweens_.Keep(engine::TweenRotation(*renderer.movingBody, {0, 0, -90}, 0.1f));
    }
    if (renderer.tail) {
        dropTweens_.Keep(
            engine::TweenLocalPosition(*renderer.tail, {tailDropPosX, -0.01f, 0}, 0.1f));
    }
    if (renderer.body) {
        dropTweens_.Keep(
            engine::TweenLocalPosition(*renderer.body, {bodyDropPosX, -0.01f, 0}, 0.1f));
    }
}

void Karateka::OnMoveForwardStepComplete() {
    perFrameMovement = false;
    if (!snakeRenderer || !animatedBody) {
        return;
    }
    SnakeRenderer& renderer = *snakeRenderer;
    // The index names the point to walk to next and advances after the step. With 2 points and
    // index 1, this step goes to point 1 and leaves index 2; the following one takes the other
    // branch, to the head.
    if (segmentIndex < SegmentCount()) {
        start = segmentIndex <= 0 ? renderer.tail.Get() : SegmentPoint(segmentIndex - 1);
        end = SegmentPoint(segmentIndex);
        if (start && end) {
            FaceAlong(*start, *end);
            WalkTo(*end);
        }
        ++segmentIndex;
    } else {
        animatedBody->SetRotation(Quaternion::Euler(0, 0, -90));
        if (renderer.head) {
            WalkTo(*renderer.head);
        }
    }
}

void Karateka::OnMoveBackwardStepComplete() {
    perFrameMovement = false;
    if (!snakeRenderer || !animatedBody) {
        return;
    }
    SnakeRenderer& renderer = *snakeRenderer;
    if (segmentIndex <= 0) {
        animatedBody->SetRotation(Quaternion::Euler(0, 0, -90));
        if (renderer.tail) {
            WalkTo(*renderer.tail);
        }
        return;
    }
    // Here start lies on the head side, so the figure turns towards the tail as it walks. At index
    // 1 the target is point 0 and the index becomes 0; the next step back then goes to the tail.
    Transform* previous = SegmentPoint(segmentIndex - 1);
    end = previous ? previous : renderer.tail.Get();
    start = segmentIndex < SegmentCount() - 1 ? SegmentPoint(segmentIndex) : renderer.head.Get();
    if (start && end) {
        FaceAlong(*start, *end);
        WalkTo(*end);
    }
    --segmentIndex;
}

}  // namespace Reachling
