#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Identifies a handler added as a plain function, for Remove.
struct HandlerId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// A multicast event. Handlers are member functions of an object (removed by naming the same
// object and function again) or plain functions (removed by the id Add returned). Invoking an
// event with no handlers does nothing; handlers added or removed while it runs take effect
// for the next invocation, and a removed handler is never called after its removal.
//
// A handler whose object is an engine object (a component, a game object) is held by the
// object's id: once the object is destroyed the handler is skipped and dropped, so an event
// never calls into a dead subscriber. Any other object must remove its handlers before it
// goes. Invoking allocates nothing: member handlers are called through a stored function
// pointer, plain functions in place.
template <class... Args>
class Event {
public:
    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        Handler h;
        h.object = object;
        h.objectId = IdOf(object);
        h.method = MethodKey(method);
        h.callMember = &CallMember<T>;
        Insert(std::move(h));
    }

    // Removes the most recently added matching handler, as a multicast delegate does.
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        auto key = MethodKey(method);
        ObjectId id = IdOf(object);
        auto matches = [&](const Handler& h) {
            return !h.removed && h.object == object && h.objectId == id && h.method == key;
        };
        for (auto* list : {&added_, &handlers_}) {
            for (auto it = list->rbegin(); it != list->rend(); ++it) {
                if (matches(*it)) {
                    MarkRemoved(*it);
                    return;
                }
            }
        }
    }

    HandlerId Add(std::function<void(Args...)> function) {
        Handler h;
        h.id = ++lastId_;
        h.function = std::move(function);
        HandlerId id{h.id};
        Insert(std::move(h));
        return id;
    }

    void Remove(HandlerId id) {
        for (auto* list : {&handlers_, &added_}) {
            for (auto& h : *list) {
                if (!h.removed && h.id != 0 && h.id == id.value) {
                    MarkRemoved(h);
                    return;
                }
            }
        }
    }

    void Invoke(Args... args) {
        ++invoking_;
        // Handlers added meanwhile wait in added_, so this list neither grows nor moves.
        size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            Handler& h = handlers_[i];
            if (h.removed) {
                continue;
            }
            if (!h.Alive()) {
                h.removed = true;
                continue;
            }
            if (h.callMember) {
                h.callMember(h, args...);
            } else {
                h.function(args...);
            }
        }
        if (--invoking_ == 0) {
            Settle();
        }
    }

    bool HasSubscribers() const { return Count() > 0; }
    int Count() const {
        int n = 0;
        for (const auto* list : {&handlers_, &added_}) {
            for (const auto& h : *list) {
                n += !h.removed && h.Alive() ? 1 : 0;
            }
        }
        return n;
    }
    void Clear() {
        for (auto* list : {&handlers_, &added_}) {
            for (auto& h : *list) {
                MarkRemoved(h);
            }
        }
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Handler {
        void (*callMember)(const Handler&, Args...) = nullptr;
        void* object = nullptr;
        ObjectId objectId;  // set when the object is an engine object
        Key method{};
        std::function<void(Args...)> function;
        uint64_t id = 0;
        bool removed = false;

        bool Alive() const { return objectId.IsNull() || Object::IsAlive(objectId); }
    };

    template <class T>
    static ObjectId IdOf(T* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return object ? static_cast<const Object*>(object)->id() : ObjectId{};
        } else {
            return {};
        }
    }

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer larger than expected");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class T>
    static void CallMember(const Handler& h, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, h.method.data(), sizeof(method));
        (static_cast<T*>(h.object)->*method)(args...);
    }

    void Insert(Handler h) { (invoking_ > 0 ? added_ : handlers_).push_back(std::move(h)); }
    void MarkRemoved(Handler& h) {
        h.removed = true;
        if (invoking_ == 0) {
            Settle();
        }
    }
    // Drops removed handlers and lets the ones added during an invocation join.
    void Settle() {
        std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
        for (auto& h : added_) {
            if (!h.removed) {
                handlers_.push_back(std::move(h));
            }
        }
        added_.clear();
    }

    std::vector<Handler> handlers_;
    std::vector<Handler> added_;
    uint64_t lastId_ = 0;
    int invoking_ = 0;
};

}  // namespace engine
