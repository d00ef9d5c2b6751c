/*
 * Plays queued animations on tracks and reports what happened through events. Changes to a track
 * don't call handlers directly: they note events in `pending_` and move departed entries to
 * `retired_`, and Dispatch sends the events once the tracks are consistent, then passes the
 * entries to `spare_` for MakeEntry to reuse. Update moves the tracks on in time, while Apply only
 * reads their current entries. A TrackEntry pointer must not be kept after its entry has left the
 * track, because the same object may later serve another animation.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// CurrentAnimationName returns a reference, so the empty name has to outlive the call.
const std::string kNoName;

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Room for the events and entries of a busy frame, taken with the state rather than on the
    // frame that first needs it.
    pending_.reserve(8);
    retired_.reserve(4);
    spare_.reserve(4);
    // A track playing one animation with the next queued, then replaced, holds three entries
    // at once (the new one is made before the old ones are free again), so a state's first
    // change of animation in play takes no new one.
    for (int i = 0; i < 3; ++i) {
        spare_.push_back(std::make_unique<TrackEntry>());
    }
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = FindOrWarn(name, track);
    if (!animation) {
        return nullptr;
    }
    Track& t = TrackAt(track);
    while (!t.queue.empty()) {
        Retire(std::move(t.queue.back()), false);
        t.queue.pop_back();
    }
    if (t.current) {
        Retire(std::move(t.current), true);
    }
    t.idleTime = 0;
    t.queue.push_back(MakeEntry(*animation, track, loop));
    StartNext(t);
    // Read before Dispatch, whose handlers may change the track. They may also add tracks and so
    // move `tracks_`, which is why `t` is not used after it.
    TrackEntry* entry = t.current.get();
    Dispatch();
    return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* animation = FindOrWarn(name, track);
    if (!animation) {
        return nullptr;
    }
    Track& t = TrackAt(track);
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    // Past this check a delay of zero or less means that `last` exists, which the branches below
    // rely on.
    if (!last && delay <= 0) {
        return SetAnimation(track, name, loop);
    }
    auto entry = MakeEntry(*animation, track, loop);
    if (delay > 0) {
        entry->delay = delay;
    } else if (last->loop && last->duration() > 0) {
        // The end of the pass under way: with a duration of 2 and a time of 5, 2 * (floor(2.5) +
        // 1) = 6.
        entry->delay = last->duration() * (std::floor(last->time / last->duration()) + 1);
    } else {
        // The delay is compared with the previous entry's own time. An entry of duration 1 that
        // already stands at 1.4 gets 1.4, not a moment it has passed.
        entry->delay = std::max(last->duration(), last->time);
    }
    TrackEntry* added = entry.get();
    t.queue.push_back(std::move(entry));
    return added;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) {
        return;
    }
    Track& t = tracks_[static_cast<size_t>(track)];
    while (!t.queue.empty()) {
        Retire(std::move(t.queue.back()), false);
        t.queue.pop_back();
    }
    if (t.current) {
        Retire(std::move(t.current), true);
    }
    t.idleTime = 0;
    Dispatch();
}

void AnimationState::ClearTracks() {
    // The size is read again on every round, since ClearTrack raises events and a handler may add
    // tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        ClearTrack(static_cast<int>(i));
    }
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) {
        return nullptr;
    }
    return tracks_[static_cast<size_t>(track)].current.get();
}

const std::string& AnimationState::CurrentAnimationName(int track) const {
    const TrackEntry* entry = GetCurrent(track);
    return entry ? entry->name() : kNoName;
}

void AnimationState::Update(float deltaTime) {
    float step = deltaTime * timeScale;
    updating_ = true;
    for (Track& track : tracks_) {
        Advance(track, step);
    }
    updating_ = false;
    Dispatch();
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (const Track& track : tracks_) {
        if (track.current) {
            track.current->animation->Apply(skeleton, track.current->AnimationTime());
        }
    }
}

const Animation* AnimationState::FindOrWarn(std::string_view name, int track) {
    if (track < 0) {
        Log::Warning("animation track " + std::to_string(track) + " does not exist", logContext_);
        return nullptr;
    }
    if (const Animation* animation = data_->FindAnimation(name)) {
        return animation;
    }
    if (std::find(warnedNames_.begin(), warnedNames_.end(), name) == warnedNames_.end()) {
        warnedNames_.emplace_back(name);
        Log::Warning("skeleton " + data_->source + " has no animation \"" + std::string(name) +
                         "\"; track " + std::to_string(track) + " left as it was",
                     logContext_);
    }
    return nullptr;
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    if (static_cast<size_t>(track) >= tracks_.size()) {
        // Growing may move the tracks, so a Track reference must not be held across this call.
        // Entries stay where they are, being held by pointer. Numbers skipped over become empty
        // tracks.
        tracks_.resize(static_cast<size_t>(track) + 1);
    }
    return tracks_[static_cast<size_t>(track)];
}

std::unique_ptr<TrackEntry> AnimationState::MakeEntry(const Animation& animation, int track,
                                                      bool loop) {
    std::unique_ptr<TrackEntry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<TrackEntry>();
    } else {
        // A spare entry still carries the values of its last use, such as its time and completion
        // flag, so it is reset before it is filled in.
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = TrackEntry{};
    }
    entry->animation = &animation;
    entry->track = track;
    entry->loop = loop;
    return entry;
}

// One step may run through several entries. Each round either starts the next entry and carries
// the unused time over to it, or uses up the step and returns.
void AnimationState::Advance(Track& track, float step) {
    // `remaining` is in the state's time: an entry's own time runs at its own scale.
    float remaining = step;
    while (true) {
        if (!track.current) {
            if (track.queue.empty()) {
                return;
            }
            track.idleTime += remaining;
            float due = track.queue.front()->delay;
            if (track.idleTime < due) {
                return;
            }
            // With a delay of 0.5 and 0.4 already waited, a step of 0.3 brings the idle time to
            // 0.7, so the new entry starts and plays the remaining 0.2.
            remaining = track.idleTime - due;
            track.idleTime = 0;
            StartNext(track);
            continue;
        }
        TrackEntry& entry = *track.current;
        float before = entry.time;
        float after = before + remaining * entry.timeScale;
        // The check for a positive scale also protects the division below. An entry that is paused
        // or runs backwards keeps its queue waiting.
        if (!track.queue.empty() && entry.timeScale > 0 && after >= track.queue.front()->delay) {
            // The next entry takes over part-way through this step; it gets what is left.
            float cut = std::max(before, track.queue.front()->delay);
            entry.time = cut;
            // Noted before Retire and StartNext, so handlers receive Completed, Ended and Started
            // in that order.
            NoteCompletion(entry, before, cut);
            // Dividing turns the entry's time back into the state's. From 0.9, a step of 0.5 at
            // scale 2 reaches 1.9; if the next entry is due at 1.5, (1.9 - 1.5) / 2 = 0.2 is left.
            remaining = (after - cut) / entry.timeScale;
            Retire(std::move(track.current), true);
            StartNext(track);
            continue;
        }
        entry.time = after;
        NoteCompletion(entry, before, after);
        return;
    }
}

void AnimationState::NoteCompletion(TrackEntry& entry, float before, float after) {
    float duration = entry.duration();
    bool done = false;
    if (entry.loop && duration > 0) {
        // Compares whole passes: with a duration of 2, moving from 1.5 to 2.5 goes from pass 0 to
        // pass 1. Several passes crossed in one step raise one event.
        done = std::floor(after / duration) > std::floor(before / duration);
    } else if (!entry.completedOnce_ && after >= duration) {
        entry.completedOnce_ = true;
        done = true;
    }
    if (done) {
        pending_.push_back({EventKind::Completed, &entry});
    }
}

void AnimationState::StartNext(Track& track) {
    track.current = std::move(track.queue.front());
    track.queue.erase(track.queue.begin());
    track.current->time = 0;
    pending_.push_back({EventKind::Started, track.current.get()});
}

// Only an entry that was current gets an Ended event; one dropped from the queue never started.
// The pending event holds a plain pointer, so `retired_` must own the entry until Dispatch is
// done.
void AnimationState::Retire(std::unique_ptr<TrackEntry> entry, bool wasCurrent) {
    if (wasCurrent) {
        pending_.push_back({EventKind::Ended, entry.get()});
    }
    retired_.push_back(std::move(entry));
}

void AnimationState::Dispatch() {
    // A handler that changes the state comes back here and returns at once. Its events join the
    // end of `pending_`, where the outer call's loop reaches them.
    if (dispatching_ || updating_) {
        return;
    }
    dispatching_ = true;
    // Index loop: handlers may change the state and so add events.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Copied, because a handler may add events and make the vector reallocate.
        PendingEvent event = pending_[i];
        switch (event.kind) {
            case EventKind::Started:
                started.Invoke(*event.entry);
                break;
            case EventKind::Completed:
                completed.Invoke(*event.entry);
                break;
            case EventKind::Ended:
                ended.Invoke(*event.entry);
                break;
        }
    }
    pending_.clear();
    // Entries become reusable only after the last event is out. Any earlier, a handler's
    // SetAnimation could overwrite an entry that a pending event still points to.
    for (std::unique_ptr<TrackEntry>& entry : retired_) {
        spare_.push_back(std::move(entry));
    }
    retired_.clear();
    dispatching_ = false;
}

}  // namespace engine
