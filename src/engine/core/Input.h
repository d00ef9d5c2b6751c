#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The touch gesture types the game reads.
enum class TouchEventType : int { None = 0, TouchStart = 1, TouchMove = 2, TouchUp = 3 };

enum class Key { UpArrow, DownArrow, LeftArrow, RightArrow, Space, Escape, Enter, Count };

struct Gesture {
    TouchEventType eventType = TouchEventType::None;
    Vector2 position;  // screen pixels, origin bottom left
};

// Per-frame input. Backends and input scripts queue events between frames; each frame takes
// at most one touch gesture from the queue, so a quick tap's start and up reach the game in
// two consecutive frames instead of one being lost; moves in a row merge into the last one.
// Key events of a frame all apply at once.
class Input {
public:
    void QueueTouch(TouchEventType type, Vector2 position);
    void QueueKey(Key key, bool down);

    // Called by the engine at the start of a frame.
    void BeginFrame();

    bool HasGesture() const { return gesture_.eventType != TouchEventType::None; }
    // This frame's gesture; eventType None when there is none.
    const Gesture& gesture() const { return gesture_; }

    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }

    // The pointer: where the last touch was and whether it is held.
    Vector2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }
    // This frame's pointer press and release, for the user interface.
    bool pointerDown() const { return gesture_.eventType == TouchEventType::TouchStart; }
    bool pointerUp() const { return gesture_.eventType == TouchEventType::TouchUp; }

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    struct KeyEvent {
        Key key;
        bool down;
    };

    // Events in the order they came, read from `next`: the storage is kept when the queue
    // empties, so queueing an event each frame allocates nothing once warm (a deque took a
    // new block every few dozen events).
    template <class Event>
    struct Queue {
        std::vector<Event> events;
        size_t next = 0;

        bool empty() const { return next == events.size(); }
        const Event& front() const { return events[next]; }
        void push_back(const Event& event) {
            if (next * 2 >= events.size()) {
                // Most of it read: drop the read part in place.
                events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(next));
                next = 0;
            }
            events.push_back(event);
        }
        void pop_front() { ++next; }
    };

    Queue<Gesture> touches_;
    Queue<KeyEvent> keys_;
    Gesture gesture_;
    Vector2 pointer_;
    bool pointerHeld_ = false;
    bool held_[static_cast<size_t>(Key::Count)] = {};
    bool down_[static_cast<size_t>(Key::Count)] = {};
    bool up_[static_cast<size_t>(Key::Count)] = {};
};

}  // namespace engine
