#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// One tween's state, kept in the TweenManager's pool and reached through TweenHandle. Plain
// data plus the arithmetic of one tween; the manager runs the frame and the callbacks.
// What every frame reads fits in the first two cache lines of the record; the rest is read
// when the tween starts, ends or has a shape other than a straight line.
struct alignas(64) Tween {
    using Reader = std::function<void(TweenValue&)>;
    using Writer = std::function<void(const TweenValue&)>;

    uint32_t generation = 1;  // changes when the tween ends, so old handles stop finding it
    bool alive = false;
    bool started = false;
    bool hasTarget = false;
    bool hasLink = false;
    bool hasOnUpdate = false;  // saves reading the callback itself every frame
    TweenKind kind = TweenKind::Value;
    Ease ease = kDefaultEase;
    bool useCurve = false;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    uint8_t components = 1;
    int loops = 1;  // -1 forever
    int completedLoops = 0;
    ObjectId target;
    double delayLeft = 0;
    double elapsed = 0;  // seconds into the current loop
    float duration = 0;  // seconds per loop; the speed, for a speed-based tween until it starts
    TweenValue start;
    TweenValue change;  // end minus start; for a punch, the punch
    Writer write;

    TweenValue end;
    ObjectId link;
    std::function<void()> onUpdate;
    float delay = 0;
    bool relative = false;
    bool speedBased = false;
    RotateMode rotateMode = RotateMode::Fast;
    TweenValue to;  // the end value, or the offset when relative, as given
    float jumpHeight = 0;
    int jumpCount = 1;
    float vibrato = 10;
    float elasticity = 1;
    float oscillations = 1;  // punch: full swings over the whole duration
    int resolution = 10;
    std::vector<Vector3> waypoints;
    CatmullRomPath path;
    Curve curve;
    Reader read;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // Readies a recycled record for a new tween, keeping its allocated storage.
    void Reset(TweenKind newKind, const Object* newTarget, uint8_t newComponents, TweenValue newTo,
               float newDuration);
    // Drops callbacks and accessors so what they captured is released.
    void ReleaseFunctions();

    // True while the target and the link (those it has) are alive.
    bool LinksAlive() const {
        return (!hasTarget || Object::IsAlive(target)) && (!hasLink || Object::IsAlive(link));
    }
    // Reads the start value and works out end, change and, for a speed-based tween, duration.
    void Begin();
    // Normalised time in the current loop, running backwards on the way back of a yoyo.
    float LoopTime() const;
    // Normalised time at which the whole tween ends: 0 when a yoyo ends on a way back.
    float FinalLoopTime() const;
    // The value at normalised loop time `t`. Written in place: handing four floats back in
    // registers stalls on reading them in halves.
    void ValueAt(float t, TweenValue& out) const;
    // Writes the value at normalised loop time `t`, if the tween has a value.
    void Apply(float t) const;

private:
    float Progress(float t) const;
    float Distance() const;
};

}  // namespace engine
