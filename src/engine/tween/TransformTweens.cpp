/*
 * Turns each transform property into a getter and a setter lambda and hands them to the
 * TweenManager as a new tween. The getter runs once, when the tween starts, and the setter runs at
 * each update. Both lambdas hold the transform by raw pointer, so the transform is also passed as
 * the tween's target: the manager checks that the target is alive before it calls them. The
 * returned handle can still be configured, since nothing is read until the tween's first step.
 */
#include "engine/tween/TransformTweens.h"

namespace engine {

namespace {

// Getter and setter of one axis of a Vector3 property.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
TweenHandle TweenAxis(Transform& transform, int axis, float end, float duration) {
    // A pointer is captured because the lambdas outlive this call; capturing the reference
    // parameter by reference would leave them tied to a finished call.
    Transform* t = &transform;
    return Tweens().To(
        t, [t, axis] { return TweenValue::Of((t->*Get)()).v[axis]; },
        [t, axis](float value) {
            // The whole vector is read again at each write and one component replaced, so tweens
            // of different axes can run together. If X and Y tweens share a transform, the X write
            // keeps the Y that the other tween has just set.
            TweenValue v = TweenValue::Of((t->*Get)());
            v.v[axis] = value;
            (t->*Set)(v.AsVector3());
        },
        end, duration);
}

// Moves all three components in one tween, so each write replaces the whole vector, including any
// axis that another tween or other code has changed since the last update.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
TweenHandle TweenVector(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Tweens().To(
        t, [t] { return (t->*Get)(); }, [t](Vector3 value) { (t->*Set)(value); }, end, duration);
}

}  // namespace

TweenHandle TweenPosition(Transform& transform, Vector3 end, float duration) {
    return TweenVector<&Transform::position, &Transform::SetPosition>(transform, end, duration);
}
TweenHandle TweenPositionX(Transform& transform, float end, float duration) {
    return TweenAxis<&Transform::position, &Transform::SetPosition>(transform, 0, end, duration);
}
TweenHandle TweenPositionY(Transform& transform, float end, float duration) {
    return TweenAxis<&Transform::position, &Transform::SetPosition>(transform, 1, end, duration);
}
TweenHandle TweenPositionZ(Transform& transform, float end, float duration) {
    return TweenAxis<&Transform::position, &Transform::SetPosition>(transform, 2, end, duration);
}

TweenHandle TweenLocalPosition(Transform& transform, Vector3 end, float duration) {
    return TweenVector<&Transform::localPosition, &Transform::SetLocalPosition>(transform, end,
                                                                                duration);
}
TweenHandle TweenLocalPositionX(Transform& transform, float end, float duration) {
    return TweenAxis<&Transform::localPosition, &Transform::SetLocalPosition>(transform, 0, end,
                                                                              duration);
}
TweenHandle TweenLocalPositionY(Transform& transform, float end, float duration) {
    return TweenAxis<&Transform::localPosition, &Transform::SetLocalPosition>(transform, 1, end,
                                                                              duration);
}
TweenHandle TweenLocalPositionZ(Transform& transform, float end, float duration) {
    return TweenAxis<&Transform::localPosition, &Transform::SetLocalPosition>(transform, 2, end,
                                                                              duration);
}

TweenHandle TweenRotation(Transform& transform, Vector3 endDegrees, float duration,
                          RotateMode mode) {
    Transform* t = &transform;
    // ToAngles rather than To, so that the mode decides which way round each angle goes. The
    // current angles are read only at the start; later values are computed from that reading, so a
    // getter that reports angles in another range does not disturb a running turn.
    return Tweens().ToAngles(
        t, [t] { return t->eulerAngles(); }, [t](Vector3 degrees) { t->SetEulerAngles(degrees); },
        endDegrees, duration, mode);
}

TweenHandle TweenLocalRotation(Transform& transform, Vector3 endDegrees, float duration,
                               RotateMode mode) {
    Transform* t = &transform;
    return Tweens().ToAngles(
        t, [t] { return t->localEulerAngles(); },
        [t](Vector3 degrees) { t->SetLocalEulerAngles(degrees); }, endDegrees, duration, mode);
}

TweenHandle TweenLocalScale(Transform& transform, Vector3 end, float duration) {
    return TweenVector<&Transform::localScale, &Transform::SetLocalScale>(transform, end, duration);
}

TweenHandle TweenLocalScale(Transform& transform, float end, float duration) {
    // Each axis still starts from its own scale: from (1, 2, 4) to 2, X grows, Y stays and Z
    // shrinks. When the tween is made relative, the same number is added to each axis instead.
    return TweenLocalScale(transform, Vector3{end, end, end}, duration);
}

TweenHandle TweenPath(Transform& transform, const std::vector<Vector3>& waypoints, float duration,
                      int resolution) {
    Transform* t = &transform;
    // The path runs in world space, so reading and writing both go through position and not
    // localPosition. A parent that moves meanwhile does not shift the waypoints.
    return Tweens().Path(
        t, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, waypoints,
        duration, resolution);
}

TweenHandle TweenJump(Transform& transform, Vector3 end, float height, int count, float duration) {
    Transform* t = &transform;
    // The hop is added to the second component of the value, so with the world position as the
    // value it rises along world Y, on top of the straight move to the end.
    return Tweens().Jump(
        t, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end, height, count,
        duration);
}

TweenHandle TweenPunchScale(Transform& transform, Vector3 punch, float duration, float vibrato,
                            float elasticity) {
    Transform* t = &transform;
    // The punch is an offset added to the scale read at the start. With a scale of 1 and a punch
    // of 0.2, the swings stay between 0.8 and 1.2 before dying out.
    return Tweens().Punch(
        t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, punch,
        duration, vibrato, elasticity);
}

TweenHandle TweenPunchPosition(Transform& transform, Vector3 punch, float duration, float vibrato,
                               float elasticity) {
    Transform* t = &transform;
    // Works on the local position, so the shake is measured from the parent and follows it while
    // it moves.
    return Tweens().Punch(
        t, [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, punch,
        duration, vibrato, elasticity);
}

}  // namespace engine
