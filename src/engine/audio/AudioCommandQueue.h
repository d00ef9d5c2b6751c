#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

// A fixed ring of commands from one producer thread to one consumer thread, without locks or
// allocation: the main thread pushes, the audio thread pops.
template <class Command, size_t Capacity>
class AudioCommandQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "the capacity must be a power of two");

public:
    // False when the ring is full; the command is then dropped.
    bool Push(const Command& command) {
        size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) == Capacity) {
            return false;
        }
        slots_[head & (Capacity - 1)] = command;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }
    bool Pop(Command& command) {
        size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) {
            return false;
        }
        command = slots_[tail & (Capacity - 1)];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<Command, Capacity> slots_{};
    std::atomic<size_t> head_{0};
    std::atomic<size_t> tail_{0};
};

}  // namespace engine
