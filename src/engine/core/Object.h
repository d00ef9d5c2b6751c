#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <typeinfo>

#include "engine/core/BlockPool.h"

namespace engine {

// Identifies an object for as long as it lives. Index 0 is never used, so a zero id is null;
// the generation changes when a slot is reused, so an old id never finds a new object.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
}  // namespace detail

// Base of everything that can be destroyed while others still refer to it: game objects and
// components. Others hold a Ref, which answers null once the object is gone.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    virtual const std::string& name() const = 0;

    // Objects and components come and go by the hundred with every level, so their storage
    // is pooled.
    static void* operator new(size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* block, size_t bytes) noexcept {
        BlockPool::Release(block, bytes);
    }
    static void* operator new(size_t bytes, std::align_val_t alignment) {
        return ::operator new(bytes, alignment);
    }
    // The unsized form: clang declares the sized global ones only with -fsized-deallocation.
    static void operator delete(void* block, size_t, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }

    // The live object with this id, or null. Handles ask it hundreds of times a frame, so it
    // reads the registry's slots in place. Slot 0 stays empty, so a null id finds nothing.
    static Object* Resolve(ObjectId id) {
        if (id.index >= slotCount_) {
            return nullptr;
        }
        const detail::ObjectSlot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
    // How many objects are alive; tests use it to find leaks.
    static size_t LiveCount();
    // Stops the program with a message naming the handle: a dead object was reached through
    // `->` or `*` of a Ref, which promise a live one.
    [[noreturn]] static void FailDeadHandle(ObjectId id, const char* type);

private:
    // The registry's slots as of its last growth (Object.cpp owns them).
    inline static const detail::ObjectSlot* slots_ = nullptr;
    inline static uint32_t slotCount_ = 0;

    ObjectId id_;
};

// A weak handle to an object of type T. It never keeps the object alive and reports null
// after the object has been destroyed. Get() is the "may be gone" path; `->` and `*` promise a
// live object and stop the program when it is not, so a stale handle fails loudly where it is
// used instead of as a null somewhere later.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId id() const { return id_; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* Checked() const {
        T* object = Get();
        if (!object) [[unlikely]] {
            Object::FailDeadHandle(id_, typeid(T).name());
        }
        return object;
    }

    ObjectId id_;
};

}  // namespace engine
