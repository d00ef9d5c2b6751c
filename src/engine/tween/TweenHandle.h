#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Curve;
class Object;
struct Tween;

// What a looping tween does at the end of each loop.
enum class LoopType : uint8_t {
    Restart,      // jumps back to the start value
    Yoyo,         // plays backwards on every second loop
    Incremental,  // carries on from the end value, adding the change again
};

// How a rotation tween reads its Euler angles.
enum class RotateMode : uint8_t {
    Fast,           // each angle takes the shortest way, never more than 180 degrees
    FastBeyond360,  // each angle changes by exactly end minus start, so it can turn past 360
};

// A weak handle to a tween. It stays safe to use after the tween has ended: every setter then
// does nothing and IsActive answers false, even once the tween's slot holds a newer tween.
// Setters return the handle, so options chain: `Tweens().To(...).SetEase(e).OnComplete(f)`.
//
// Delay, relative and speed-based take effect only when set before the tween starts (before its
// first update, or while it waits out its delay). Ease, loops, time mode, link and callbacks
// can change at any time.
class TweenHandle {
public:
    TweenHandle() = default;

    // True while the tween waits out its delay or plays; false once it completed or was killed.
    bool IsActive() const;
    // True once the tween has started (its delay is over) and while it is active.
    bool IsPlaying() const;
    // Seconds per loop; for a speed-based tween known once it has started.
    float duration() const;
    // Loops completed so far.
    int completedLoops() const;

    TweenHandle SetEase(Ease ease) const;
    // An authored curve as the ease; it is copied. An empty curve leaves the tween linear.
    TweenHandle SetEase(const Curve& curve) const;
    // Seconds to wait before starting. The start value is read and OnStart fires after it.
    TweenHandle SetDelay(float seconds) const;
    // Plays `loops` times in all; -1 loops forever. 0 and 1 both play once.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the start value (waypoints of a path are offsets from
    // the start position).
    TweenHandle SetRelative(bool relative = true) const;
    // The duration given at creation is a speed in units per second instead; the duration
    // becomes the distance to travel divided by it, worked out when the tween starts.
    TweenHandle SetSpeedBased(bool speedBased = true) const;
    // Advances on unscaled time, ignoring the engine's time scale.
    TweenHandle SetUnscaledTime(bool unscaled = true) const;
    // Ties the tween to a second object besides its target: when either is destroyed the tween
    // ends silently. Give the component whose methods the callbacks call.
    TweenHandle SetLink(const Object* owner) const;

    // After the delay, once, when the start value has been read.
    TweenHandle OnStart(std::function<void()> callback) const;
    // After every update of the value, the last one included.
    TweenHandle OnUpdate(std::function<void()> callback) const;
    // When the last loop ends or the tween is completed. The tween is no longer active then.
    TweenHandle OnComplete(std::function<void()> callback) const;
    // When the tween ends for any reason but a destroyed target or link: after OnComplete, or
    // on Kill.
    TweenHandle OnKill(std::function<void()> callback) const;

    // Ends the tween. With `complete` it first jumps to its end value and runs OnComplete.
    // Safe from inside the tween's own callbacks.
    void Kill(bool complete = false) const;
    // Jumps to the end value (of the current loop, for an endless tween), runs OnComplete and
    // ends the tween.
    void Complete() const;
    // Plays again from the start value and the first loop, waiting out the delay again when
    // `includeDelay`.
    void Restart(bool includeDelay = true) const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenManager;
    TweenHandle(uint32_t epoch, uint32_t index, uint32_t generation)
        : epoch_(epoch), index_(index), generation_(generation) {}
    // The tween while it is active, or null.
    Tween* Find() const;

    uint32_t epoch_ = 0;  // which manager made it; 0 is null
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
