#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Event.h"

namespace engine {

class Object;
class Skeleton;

// Which animations play on a skeleton, on numbered tracks. Each track has a current entry and
// a queue of entries that follow it; later tracks are applied over earlier ones. Names are
// looked up in the skeleton data; a name it lacks logs one warning per state and name, and
// the call changes nothing.
class AnimationState {
public:
    // `data` must not be null.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Plays the animation on `track` from its start at once, replacing the current entry and
    // dropping the queue. Returns the new entry, or null (track untouched) for an unknown name.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues the animation after the last entry of `track`. With a positive `delay` it takes
    // over `delay` seconds after that entry starts; otherwise when that entry ends (a looping
    // one at the end of the pass it is in). On an empty track with no positive delay it starts
    // at once. Returns the new entry, or null (track untouched) for an unknown name.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Ends the current entry and drops the queue; the track then leaves the pose alone.
    void ClearTrack(int track);
    void ClearTracks();

    // The current entry of a track, or null when it plays nothing.
    TrackEntry* GetCurrent(int track) const;
    // The current animation's name on a track; empty when it plays nothing.
    const std::string& CurrentAnimationName(int track = 0) const;

    // Moves every track on by `deltaTime` seconds times `timeScale`, switching to queued
    // entries as they become due, then raises the events this caused.
    void Update(float deltaTime);
    // Poses the skeleton with every track's current entry, track 0 first. Touches only the
    // properties those animations key, so start from the setup pose.
    void Apply(Skeleton& skeleton) const;

    const SkeletonData& data() const { return *data_; }
    // Names the object warnings are about.
    void SetLogContext(const Object* context) { logContext_ = context; }

    float timeScale = 1;

    // An entry became current.
    Event<const TrackEntry&> started;
    // An entry played to its end: once for a non-looping entry, at every pass for a looping one.
    Event<const TrackEntry&> completed;
    // A current entry was replaced, cleared or taken over by the next in its queue.
    Event<const TrackEntry&> ended;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;  // a few at most
        float idleTime = 0;  // time spent empty while an entry waits in the queue
    };
    enum class EventKind { Started, Completed, Ended };
    struct PendingEvent {
        EventKind kind;
        const TrackEntry* entry;
    };

    const Animation* FindOrWarn(std::string_view name, int track);
    Track& TrackAt(int track);
    // A fresh entry, from the spare ones when there are any.
    std::unique_ptr<TrackEntry> MakeEntry(const Animation& animation, int track, bool loop);
    void Advance(Track& track, float step);
    void NoteCompletion(TrackEntry& entry, float before, float after);
    void StartNext(Track& track);
    void Retire(std::unique_ptr<TrackEntry> entry, bool wasCurrent);
    void Dispatch();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<std::string> warnedNames_;
    const Object* logContext_ = nullptr;

    // Events wait here until the state is consistent again, so handlers may change it; entries
    // that left stay alive until their events are out.
    std::vector<PendingEvent> pending_;
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    // Retired entries kept for reuse, so changing animations allocates nothing once warm.
    std::vector<std::unique_ptr<TrackEntry>> spare_;
    bool dispatching_ = false;
    bool updating_ = false;
};

}  // namespace engine
