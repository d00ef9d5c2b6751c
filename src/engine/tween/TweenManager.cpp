/*
 * Runs all tweens from a pool of records kept in fixed blocks, with active_ listing the indices in
 * use. Create takes a record from a free list or a new block, and Update steps each listed tween
 * through its delay, start, loops and finish. Ending a tween only marks it dead and makes its
 * handles stale; the record stays listed until Recycle, after the loop, releases its functions and
 * frees it. User callbacks can therefore create, kill or restart tweens in the middle of a frame.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>

#include "engine/tween/Tween.h"

namespace engine {

namespace {

// One manager at a time, as there is one engine at a time; handles find it here.
TweenManager* liveManager = nullptr;
// Raised for each manager, so the first one gets 1 and a default handle, with epoch 0, matches
// none. Handles left over from an earlier manager fail the same comparison.
uint32_t lastEpoch = 0;

// Time left below this counts as none, so sums of 1/60 s steps end on the expected frame.
constexpr double kEpsilon = 1e-6;

}  // namespace

TweenManager::TweenManager() : epoch_(++lastEpoch) {
    assert(liveManager == nullptr && "one tween manager at a time");
    liveManager = this;
}

TweenManager::~TweenManager() {
    if (liveManager == this) {
        liveManager = nullptr;
    }
}

TweenManager* TweenManager::Live() {
    return liveManager;
}

Tween& TweenManager::Record(uint32_t index) const {
    // Adding a block moves the pointers and not the records, so a Tween& held across a callback
    // stays valid even when the callback creates tweens.
    return blocks_[index / kBlockSize][index % kBlockSize];
}

TweenManager& Tweens() {
    return Engine::Current().Module<TweenManager>();
}

void TweenManager::RunFrame(Engine& engine) {
    Update(engine.time().deltaTime, engine.time().unscaledDeltaTime);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens created by callbacks during this loop join the end of the list and wait a frame.
    size_t count = active_.size();
    // Goes by index because a callback may append to active_ and make it reallocate, which would
    // break iterators.
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = Record(active_[i]);
        if (tween.alive) {
            Step(tween, tween.unscaled ? unscaledDeltaTime : deltaTime);
        }
    }
    Recycle();
}

TweenHandle TweenManager::Create(TweenKind kind, const Object* target, int components,
                                 TweenValue to, float duration, ReadFn read, WriteFn write,
                                 const TweenShape& shape) {
    uint32_t index;
    // Records that already own waypoint storage go to path tweens first and the others to plain
    // tweens, so that storage is reused. Either list is emptied before a new block is allocated.
    std::vector<uint32_t>& preferred = shape.waypoints ? freeWithPath_ : free_;
    std::vector<uint32_t>& other = shape.waypoints ? free_ : freeWithPath_;
    if (!preferred.empty()) {
        index = preferred.back();
        preferred.pop_back();
    } else if (!other.empty()) {
        index = other.back();
        other.pop_back();
    } else {
        if (recordCount_ % kBlockSize == 0) {
            blocks_.push_back(std::make_unique<Tween[]>(kBlockSize));
            // A record is in one list at a time: sized for them all, the lists never grow
            // while the records suffice.
            active_.reserve(blocks_.size() * kBlockSize);
            free_.reserve(blocks_.size() * kBlockSize);
            freeWithPath_.reserve(blocks_.size() * kBlockSize);
        }
        index = recordCount_++;
    }
    Tween& tween = Record(index);
    tween.Reset(kind, target, static_cast<uint8_t>(components), to, duration);
    tween.read = std::move(read);
    tween.write = std::move(write);
    tween.rotateMode = shape.rotateMode;
    if (shape.waypoints) {
        tween.waypoints.reserve(CatmullRomPath::kRoomForPoints);
        tween.waypoints = *shape.waypoints;
    }
    tween.resolution = shape.resolution;
    tween.jumpHeight = shape.jumpHeight;
    // At least one hop, and an elasticity from 0 to 1, so the backward half of a punch swing is no
    // stronger than the forward half.
    tween.jumpCount = std::max(shape.jumpCount, 1);
    tween.vibrato = shape.vibrato;
    tween.elasticity = Clamp01(shape.elasticity);
    active_.push_back(index);
    return {epoch_, index, tween.generation};
}

TweenHandle TweenManager::DelayedCall(float seconds, std::function<void()> call,
                                      bool unscaledTime) {
    TweenHandle handle =
        Create(TweenKind::Call, nullptr, 0, {}, std::max(seconds, 0.0f), nullptr, nullptr);
    Tween& tween = Record(handle.index_);
    tween.onComplete = std::move(call);
    tween.unscaled = unscaledTime;
    return handle;
}

Tween* TweenManager::Find(const TweenHandle& handle) const {
    if (handle.epoch_ != epoch_ || handle.index_ >= recordCount_) {
        return nullptr;
    }
    Tween& tween = Record(handle.index_);
    // The generation is what rejects a handle whose record has since been given to another tween.
    return tween.alive && tween.generation == handle.generation_ ? &tween : nullptr;
}

void TweenManager::Step(Tween& tween, float deltaTime) {
    // Comes before anything that reads or writes the value, because the accessors may point into
    // the target. No callbacks run on this way out.
    if (!tween.LinksAlive()) {
        End(tween);
        return;
    }
    double time = deltaTime;
    if (tween.delayLeft > 0) {
        tween.delayLeft -= time;
        if (tween.delayLeft > kEpsilon) {
            return;
        }
        // What is left of this frame after the delay goes to the tween itself.
        time = std::max(-tween.delayLeft, 0.0);
        tween.delayLeft = 0;
    }
    if (!tween.started) {
        tween.Begin();
        // OnStart may kill the tween or destroy its target, and then no value may be written. If
        // only the target is gone, the next Step ends the tween.
        if (!Fire(tween, &Tween::onStart) || !tween.LinksAlive()) {
            return;
        }
    }
    tween.elapsed += time;
    // One long frame can cover several loops: an endless tween of 0.2 seconds with 0.5 elapsed
    // completes two and keeps 0.1. Only the resulting value is written, with one OnUpdate for the
    // frame.
    while (tween.elapsed >= tween.duration - kEpsilon) {
        if (tween.loops >= 0 && tween.completedLoops + 1 >= tween.loops) {
            Finish(tween);
            return;
        }
        ++tween.completedLoops;
        if (tween.duration <= 0) {
            // An endless tween of no length loops once per frame rather than forever now.
            tween.elapsed = 0;
            break;
        }
        tween.elapsed -= tween.duration;
    }
    tween.Apply(tween.LoopTime());
    if (tween.hasOnUpdate) {
        Run(tween, &Tween::onUpdate);
    }
}

bool TweenManager::Fire(Tween& tween, std::function<void()> Tween::*callback) {
    uint32_t generation = tween.generation;
    Run(tween, callback);
    // Alive alone would not do: the generation also shows whether the record still belongs to the
    // same tween.
    return tween.alive && tween.generation == generation;
}

void TweenManager::Run(Tween& tween, std::function<void()> Tween::*callback) {
    if (!(tween.*callback)) {
        return;
    }
    std::function<void()> running;
    // The function is moved out while it runs, so a callback that replaces itself does not destroy
    // the code being executed. The empty slot also stops recursion: completing a tween from its
    // own OnUpdate does not call OnUpdate again.
    running.swap(tween.*callback);
    running();
    // Put it back unless the callback gave the tween a new one meanwhile.
    if (!(tween.*callback)) {
        running.swap(tween.*callback);
    }
}

void TweenManager::Finish(Tween& tween) {
    if (tween.loops > 0) {
        // Moves to the last loop even when completed early, so that yoyo and incremental tweens
        // land where full play would end. Three incremental loops with a change of 5 use two
        // carried laps plus the last, 15 from the start.
        tween.completedLoops = tween.loops - 1;
    }
    tween.elapsed = tween.duration;
    tween.Apply(tween.FinalLoopTime());
    // If OnUpdate killed the tween, that kill has already dealt with the ending, so OnComplete and
    // OnKill must not run from here.
    if (tween.hasOnUpdate && !Fire(tween, &Tween::onUpdate)) {
        return;
    }
    // Ended before OnComplete, so the callback may start the next tween of the same target.
    End(tween);
    // The functions are still there after End, because Recycle is what releases them.
    Run(tween, &Tween::onComplete);
    Run(tween, &Tween::onKill);
}

void TweenManager::Kill(Tween& tween, bool complete) {
    if (!tween.alive) {
        return;
    }
    if (!tween.LinksAlive()) {
        End(tween);
        return;
    }
    if (!complete) {
        // The value stays where the last update left it. Ending first means that a Kill made
        // through the handle from inside OnKill finds nothing.
        End(tween);
        Run(tween, &Tween::onKill);
        return;
    }
    if (!tween.started) {
        tween.delayLeft = 0;
        // A tween still waiting has no end value yet, so it is started here, OnStart included,
        // before it can jump to its end.
        tween.Begin();
        if (!Fire(tween, &Tween::onStart)) {
            return;
        }
        if (!tween.LinksAlive()) {
            End(tween);
            return;
        }
    }
    Finish(tween);
}

void TweenManager::Restart(Tween& tween, bool includeDelay) {
    if (!tween.alive) {
        return;
    }
    tween.completedLoops = 0;
    tween.elapsed = 0;
    if (includeDelay) {
        tween.delayLeft = tween.delay;
    }
    // started stays set, so the start value is not read again and OnStart does not fire twice. The
    // value returns to the start at once, even if a delay follows.
    if (tween.started && tween.LinksAlive()) {
        tween.Apply(tween.LoopTime());
    }
}

void TweenManager::End(Tween& tween) {
    tween.alive = false;
    // Makes every handle to this tween stale at once, before the record is reused.
    ++tween.generation;
    anyEnded_ = true;
}

void TweenManager::Recycle() {
    if (!anyEnded_) {
        return;
    }
    anyEnded_ = false;
    size_t kept = 0;
    for (uint32_t index : active_) {
        Tween& tween = Record(index);
        if (tween.alive) {
            // Packs the list in place and keeps its order; kept is never ahead of the element
            // being read, so nothing unread is overwritten.
            active_[kept++] = index;
        } else {
            tween.ReleaseFunctions();
            (tween.waypoints.capacity() > 0 ? freeWithPath_ : free_).push_back(index);
        }
    }
    active_.resize(kept);
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    return target ? KillWhere(&Tween::hasTarget, &Tween::target, target->id(), complete) : 0;
}

int TweenManager::KillTweensLinkedTo(const Object* owner) {
    return owner ? KillWhere(&Tween::hasLink, &Tween::link, owner->id(), false) : 0;
}

// The two member pointers select target or link. The id is passed by value because a callback may
// destroy the object during the loop, and the count is fixed first so that tweens created by those
// callbacks survive.
int TweenManager::KillWhere(bool Tween::*has, ObjectId Tween::*object, ObjectId id, bool complete) {
    int killed = 0;
    size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = Record(active_[i]);
        if (tween.alive && tween.*has && tween.*object == id) {
            Kill(tween, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::RestartTweensOf(const Object* target, bool includeDelay) {
    if (!target) {
        return 0;
    }
    ObjectId id = target->id();
    int restarted = 0;
    for (uint32_t index : active_) {
        Tween& tween = Record(index);
        // Tweens still waiting out their delay are restarted and counted as well.
        if (tween.alive && tween.hasTarget && tween.target == id) {
            Restart(tween, includeDelay);
            ++restarted;
        }
    }
    return restarted;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) {
        return false;
    }
    ObjectId id = target->id();
    return std::any_of(active_.begin(), active_.end(), [&](uint32_t index) {
        const Tween& tween = Record(index);
        // The alive test is needed because ended tweens stay in the list until the next Recycle.
        return tween.alive && tween.hasTarget && tween.target == id;
    });
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    // Fixed before the loop, so a callback that starts a new tween on each kill cannot keep it
    // going forever.
    size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = Record(active_[i]);
        if (tween.alive) {
            Kill(tween, complete);
            ++killed;
        }
    }
    return killed;
}

size_t TweenManager::activeCount() const {
    // Counts live records, since the size of the list would include tweens that ended but are not
    // yet recycled.
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(),
                                             [&](uint32_t index) { return Record(index).alive; }));
}

}  // namespace engine
