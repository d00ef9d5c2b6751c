#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// What the tween kinds other than a plain value need besides their end value; the creators
// below fill it in.
struct TweenShape {
    RotateMode rotateMode = RotateMode::Fast;
    const std::vector<Vector3>* waypoints = nullptr;
    int resolution = 10;
    float jumpHeight = 0;
    int jumpCount = 1;
    float vibrato = 10;
    float elasticity = 1;
};

// Runs every tween and delayed call, once per frame after the routines and timed calls (see
// Engine). Reach it with Engine::Current().Module<TweenManager>() or Tweens().
//
// A tween animates a value from where it is when the tween starts to an end value, reading and
// writing it through a getter and a setter. A tween may have a target, the object whose value
// it animates: it checks the target at every step and ends silently, with no callback, once
// the target has been destroyed, so the getter and setter may use the target freely. Tweens
// update in the order they were created; one created during the tween step of a frame (in a
// callback) first updates in the next frame. A finished or killed tween's record is reused,
// so a warm game allocates nothing per frame here.
class TweenManager final : public EngineModule {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    FrameStage stage() const override { return FrameStage::AfterUpdate; }
    void RunFrame(Engine& engine) override;

    // Advances every active tween by one frame: scaled tweens by `deltaTime`, unscaled ones by
    // `unscaledDeltaTime`. RunFrame calls it with the engine's clock.
    void Update(float deltaTime, float unscaledDeltaTime);

    // A tween of a float, Vector2, Vector3 or Color to `end` over `duration` seconds.
    // `getter` returns the current value; `setter(T)` applies one. `target` may be null.
    template <class T, class Get, class Set>
    TweenHandle To(const Object* target, Get getter, Set setter, T end, float duration) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                          std::is_same_v<T, Vector3> || std::is_same_v<T, Color>,
                      "tweens animate a float, Vector2, Vector3 or Color");
        return Create(TweenKind::Value, target, TweenTraits<T>::kComponents,
                      TweenTraits<T>::Pack(end), duration, Reader<T>(std::move(getter)),
                      Writer<T>(std::move(setter)));
    }

    // A tween of Euler angles in degrees (getter and setter of Vector3), the way round chosen by
    // `mode`.
    template <class Get, class Set>
    TweenHandle ToAngles(const Object* target, Get getter, Set setter, Vector3 endDegrees,
                         float duration, RotateMode mode = RotateMode::Fast);

    // A tween along a Catmull-Rom spline from the current point through `waypoints`, each
    // segment sampled `resolution` times for its length. Ease and speed apply to the distance
    // along the path, so a speed-based path keeps its speed through the bends.
    template <class Get, class Set>
    TweenHandle Path(const Object* target, Get getter, Set setter,
                     const std::vector<Vector3>& waypoints, float duration, int resolution = 10);

    // A tween to `end` with `count` hops of `height` on y on the way; it lands on every hop.
    template <class Get, class Set>
    TweenHandle Jump(const Object* target, Get getter, Set setter, Vector3 end, float height,
                     int count, float duration);

    // A shake that swings out to start + `punch` and settles back on the start value.
    // `vibrato` is swings per second; `elasticity` (0..1) how far each swing goes back past
    // the start, as a share of the swing out.
    template <class Get, class Set>
    TweenHandle Punch(const Object* target, Get getter, Set setter, Vector3 punch, float duration,
                      float vibrato = 10, float elasticity = 1);

    // Calls `call` after `seconds` of scaled (or unscaled) time. It is a tween with no value:
    // kill it to cancel, link it (SetLink) to the object the call uses.
    TweenHandle DelayedCall(float seconds, std::function<void()> call, bool unscaledTime = false);

    // Kills every active tween whose target is `target` (completing each first when
    // `complete`); returns how many.
    int KillTweensOf(const Object* target, bool complete = false);
    int CompleteTweensOf(const Object* target) { return KillTweensOf(target, true); }
    // Kills, without completing, every active tween linked (SetLink) to `owner`: an object that
    // is kept for reuse instead of destroyed ends its delayed calls this way.
    int KillTweensLinkedTo(const Object* owner);
    // Restarts every active tween whose target is `target`; returns how many.
    int RestartTweensOf(const Object* target, bool includeDelay = true);
    // True if some active tween (waiting or playing) has `target` as its target.
    bool IsTweening(const Object* target) const;
    int KillAll(bool complete = false);
    // Active tweens and delayed calls.
    size_t activeCount() const;

private:
    friend class TweenHandle;
    using ReadFn = std::function<void(TweenValue&)>;
    using WriteFn = std::function<void(const TweenValue&)>;

    template <class T, class Get>
    static ReadFn Reader(Get getter) {
        return
            [getter = std::move(getter)](TweenValue& out) { out = TweenTraits<T>::Pack(getter()); };
    }
    template <class T, class Set>
    static WriteFn Writer(Set setter) {
        return [setter = std::move(setter)](const TweenValue& value) {
            setter(TweenTraits<T>::Unpack(value));
        };
    }
    TweenHandle Create(TweenKind kind, const Object* target, int components, TweenValue to,
                       float duration, ReadFn read, WriteFn write, const TweenShape& shape = {});
    // The manager of the running engine, or null.
    static TweenManager* Live();
    Tween& Record(uint32_t index) const;
    // Kills every active tween whose `has` is set and whose `object` is `id`.
    int KillWhere(bool Tween::*has, ObjectId Tween::*object, ObjectId id, bool complete);
    Tween* Find(const TweenHandle& handle) const;

    void Step(Tween& tween, float deltaTime);
    // Runs a callback of `tween`; true if the tween is still the same active tween after it.
    static bool Fire(Tween& tween, std::function<void()> Tween::*callback);
    // Writes the end value, runs OnUpdate, ends the tween and runs OnComplete and OnKill.
    void Finish(Tween& tween);
    void Kill(Tween& tween, bool complete);
    void Restart(Tween& tween, bool includeDelay);
    // Ends the tween without running any callback; its handles go stale.
    void End(Tween& tween);
    // Runs a callback held by `tween`, moved out while it runs, so the callback may replace
    // itself or end its own tween.
    static void Run(Tween& tween, std::function<void()> Tween::*callback);
    // Returns the records of ended tweens to the free list.
    void Recycle();

    static constexpr uint32_t kBlockSize = 256;
    uint32_t epoch_;
    // Records live in fixed blocks so they never move while a callback holds one.
    std::vector<std::unique_ptr<Tween[]>> blocks_;
    uint32_t recordCount_ = 0;
    // Free records, apart those that have held a path: a path tween takes one of those first
    // and other tweens take them last, so a path finds its buffers already made.
    std::vector<uint32_t> free_;
    std::vector<uint32_t> freeWithPath_;
    // Indices of the tweens in creation order; ended ones stay until Recycle.
    std::vector<uint32_t> active_;
    bool anyEnded_ = false;  // since the last Recycle
};

// The running engine's tween manager.
TweenManager& Tweens();

template <class Get, class Set>
TweenHandle TweenManager::ToAngles(const Object* target, Get getter, Set setter, Vector3 endDegrees,
                                   float duration, RotateMode mode) {
    return Create(TweenKind::Rotation, target, 3, TweenValue::Of(endDegrees), duration,
                  Reader<Vector3>(std::move(getter)), Writer<Vector3>(std::move(setter)),
                  {.rotateMode = mode});
}

template <class Get, class Set>
TweenHandle TweenManager::Path(const Object* target, Get getter, Set setter,
                               const std::vector<Vector3>& waypoints, float duration,
                               int resolution) {
    return Create(TweenKind::Path, target, 3, {}, duration, Reader<Vector3>(std::move(getter)),
                  Writer<Vector3>(std::move(setter)),
                  {.waypoints = &waypoints, .resolution = resolution});
}

template <class Get, class Set>
TweenHandle TweenManager::Jump(const Object* target, Get getter, Set setter, Vector3 end,
                               float height, int count, float duration) {
    return Create(TweenKind::Jump, target, 3, TweenValue::Of(end), duration,
                  Reader<Vector3>(std::move(getter)), Writer<Vector3>(std::move(setter)),
                  {.jumpHeight = height, .jumpCount = count});
}

template <class Get, class Set>
TweenHandle TweenManager::Punch(const Object* target, Get getter, Set setter, Vector3 punch,
                                float duration, float vibrato, float elasticity) {
    return Create(TweenKind::Punch, target, 3, TweenValue::Of(punch), duration,
                  Reader<Vector3>(std::move(getter)), Writer<Vector3>(std::move(setter)),
                  {.vibrato = vibrato, .elasticity = elasticity});
}

}  // namespace engine
