/*
 * Holds the arithmetic of a single tween: from a start value, a change and a time within the loop
 * it computes the value to write. A record is filled by Reset, and Begin later reads the start
 * value and derives the end, the change and the final duration. From then on the manager advances
 * elapsed and completedLoops, and passes LoopTime or FinalLoopTime to Apply. Apply needs Begin to
 * have run, because ValueAt builds on start, change and the sampled path.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The same angle in (-180, 180].
float ShortestDegrees(float degrees) {
    // fmod keeps the sign of its input and leaves a value between -360 and 360, so one correction
    // is enough: 270 becomes -90, -270 becomes 90, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) {
        d -= 360;
    } else if (d <= -180) {
        d += 360;
    }
    return d;
}

// Height of a hop at `x` hops in: a parabola from 0 up to 1 and back to 0 in each whole hop.
float Hop(float x) {
    float f = x - std::floor(x);
    // With f at 0.5 this gives 4 * 0.5 * 0.5 = 1, the top of the hop. At a whole number f is 0, so
    // the last hop ends exactly on the ground.
    return 4 * f * (1 - f);
}

}  // namespace

// Leaves generation alone, because old handles to this record are told apart by it. The accessors
// and callbacks are not touched either; ReleaseFunctions has emptied them before a record is
// reused. A new field with a per-tween setting has to be reset here, or it leaks into the next
// tween.
void Tween::Reset(TweenKind newKind, const Object* newTarget, uint8_t newComponents,
                  TweenValue newTo, float newDuration) {
    alive = true;
    started = false;
    // Kept apart from the id so that a tween without a target is not taken for one whose target
    // was destroyed.
    hasTarget = newTarget != nullptr;
    target = newTarget ? newTarget->id() : ObjectId{};
    hasLink = false;
    hasOnUpdate = false;
    link = {};
    kind = newKind;
    ease = kDefaultEase;
    useCurve = false;
    loopType = LoopType::Restart;
    unscaled = false;
    components = newComponents;
    loops = 1;
    completedLoops = 0;
    delayLeft = 0;
    elapsed = 0;
    duration = newDuration;
    start = {};
    end = {};
    change = {};
    delay = 0;
    relative = false;
    speedBased = false;
    rotateMode = RotateMode::Fast;
    to = newTo;
    jumpHeight = 0;
    jumpCount = 1;
    vibrato = 10;
    elasticity = 1;
    oscillations = 1;
    resolution = 10;
    waypoints.clear();
}

void Tween::ReleaseFunctions() {
    write = nullptr;
    read = nullptr;
    onStart = nullptr;
    onUpdate = nullptr;
    hasOnUpdate = false;
    onComplete = nullptr;
    onKill = nullptr;
}

void Tween::Begin() {
    started = true;
    // A call has no value and no reader, so it must leave before read is invoked.
    if (kind == TweenKind::Call) {
        return;
    }
    read(start);
    switch (kind) {
        case TweenKind::Value:
        case TweenKind::Jump:
            for (int c = 0; c < components; ++c) {
                end.v[c] = relative ? start.v[c] + to.v[c] : to.v[c];
                change.v[c] = end.v[c] - start.v[c];
            }
            break;
        case TweenKind::Rotation:
            for (int c = 0; c < components; ++c) {
                float delta = relative ? to.v[c] : to.v[c] - start.v[c];
                // Going from 350 to 10 gives -340, which becomes 20. The end is then 370 and not
                // 10, so the angle moves forward without a jump.
                if (rotateMode == RotateMode::Fast) {
                    delta = ShortestDegrees(delta);
                }
                change.v[c] = delta;
                end.v[c] = rotateMode == RotateMode::FastBeyond360 && !relative
                               ? to.v[c]
                               : start.v[c] + delta;
            }
            break;
        case TweenKind::Path: {
            Vector3 origin = start.AsVector3();
            if (relative) {
                // The waypoints are changed in place, which is right only because Begin runs once
                // per tween; a second run would add the origin again.
                for (Vector3& w : waypoints) {
                    w += origin;
                }
            }
            path.Build(origin, waypoints, resolution);
            end = TweenValue::Of(path.points().back());
            change = TweenValue::Of(path.points().back() - origin);
            break;
        }
        case TweenKind::Punch:
            end = start;
            change = to;
            break;
        case TweenKind::Call:
            break;
    }
    // Must follow the switch, since Distance needs change or the built path. A distance of 10 at a
    // speed of 5 takes 2 seconds; a speed of zero or less gives no duration.
    if (speedBased) {
        float speed = duration;
        duration = speed > 0 ? Distance() / speed : 0;
    }
    if (kind == TweenKind::Punch) {
        // Needs the final duration: a vibrato of 10 over 0.5 seconds makes 5 swings. At least one
        // full swing is made, however short the punch.
        oscillations = std::max(1.0f, vibrato * duration);
    }
}

float Tween::Distance() const {
    if (kind == TweenKind::Path) {
        return path.length();
    }
    float sum = 0;
    for (int c = 0; c < components; ++c) {
        sum += change.v[c] * change.v[c];
    }
    return std::sqrt(sum);
}

float Tween::LoopTime() const {
    // A tween of no length counts as being at its end, which also avoids dividing by zero.
    float t = duration > 0 ? static_cast<float>(std::min(elapsed / duration, 1.0)) : 1;
    return loopType == LoopType::Yoyo && completedLoops % 2 == 1 ? 1 - t : t;
}

float Tween::FinalLoopTime() const {
    // Two yoyo loops end on loop index 1, a way back, so the tween finishes at its start value. An
    // endless tween uses the loop it is in.
    int lastLoop = loops > 0 ? loops - 1 : completedLoops;
    return loopType == LoopType::Yoyo && lastLoop % 2 == 1 ? 0 : 1;
}

float Tween::Progress(float t) const {
    if (useCurve) {
        return curve.Evaluate(t);
    }
    return EaseProgress(ease, t);
}

void Tween::ValueAt(float t, TweenValue& out) const {
    float e = Progress(t);
    float laps = loopType == LoopType::Incremental ? static_cast<float>(completedLoops) : 0;
    switch (kind) {
        case TweenKind::Value:
        case TweenKind::Rotation:
        case TweenKind::Jump:
            // Copies the stored end or start, since start + change can differ from end by a
            // rounding error. Later incremental laps have no stored end and are summed: start 0,
            // change 5, two laps and e = 0.5 give 12.5.
            if (laps == 0 && e == 1) {
                out = end;
            } else if (laps == 0 && e == 0) {
                out = start;
            } else {
                for (int c = 0; c < components; ++c) {
                    float carried = change.v[c] * laps;
                    // Whole turns change nothing, and dropping them keeps an endless spin precise.
                    if (kind == TweenKind::Rotation) {
                        carried = std::fmod(carried, 360.0f);
                    }
                    out.v[c] = start.v[c] + carried + change.v[c] * e;
                }
            }
            if (kind == TweenKind::Jump) {
                // Hops follow plain time, so they keep an even rhythm whatever the ease.
                out.v[1] += jumpHeight * Hop(t * static_cast<float>(jumpCount));
            }
            return;
        case TweenKind::Path:
            out =
                TweenValue::Of(path.PointAtDistance(e * path.length()) + change.AsVector3() * laps);
            return;
        case TweenKind::Punch: {
            float s = Clamp01(e);
            float swing = std::sin(2 * kPi * oscillations * s);
            if (swing < 0) {
                swing *= elasticity;
            }
            // The factor 1 - s fades the swing to nothing at the end. With 5 oscillations, s =
            // 0.05 gives 0.95 of the punch, and s = 0.15 gives -0.85 times the elasticity.
            float amount = swing * (1 - s);
            for (int c = 0; c < components; ++c) {
                out.v[c] = start.v[c] + change.v[c] * amount;
            }
            return;
        }
        case TweenKind::Call:
            return;
    }
}

void Tween::Apply(float t) const {
    if (kind != TweenKind::Call && write) {
        TweenValue value;
        ValueAt(t, value);
        write(value);
    }
}

}  // namespace engine
