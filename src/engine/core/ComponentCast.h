#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

// Whether components of each type are a T, learnt the first time the type is met. Whether a
// cast succeeds depends only on the type, and a failing dynamic_cast compares type names.
// A small open-addressed table, so learning allocates nothing; a type that finds no room is
// asked of dynamic_cast every time. Like the object registry, it is used on the main thread.
template <class T>
class ComponentTypeMemo {
public:
    static bool Is(const Component& component) {
        const std::type_info* type = &typeid(component);
        size_t start = Slot(type);
        for (size_t probe = 0; probe < kProbes; ++probe) {
            Entry& entry = entries_[(start + probe) % kSize];
            if (entry.type == type) {
                return entry.is;
            }
            if (!entry.type) {
                entry = {type, dynamic_cast<const T*>(&component) != nullptr};
                return entry.is;
            }
        }
        return dynamic_cast<const T*>(&component) != nullptr;
    }

private:
    struct Entry {
        const std::type_info* type;
        bool is;
    };
    static constexpr size_t kSize = 64;
    static constexpr size_t kProbes = 8;

    static size_t Slot(const std::type_info* type) {
        uint64_t bits = reinterpret_cast<uintptr_t>(type);
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 58);
    }

    inline static Entry entries_[kSize] = {};
};

// dynamic_cast<T*>(component), for the lookups by type that walk an object's components many
// times a frame.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (!component || !ComponentTypeMemo<T>::Is(*component)) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(component);
        } else {
            return dynamic_cast<T*>(component);
        }
    }
}

}  // namespace engine
