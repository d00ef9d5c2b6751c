#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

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
template <class... Args>
class Event {
public:
    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        Handler h;
        h.object = object;
        h.method = MethodKey(method);
        h.call = [object, method](Args... args) { (object->*method)(args...); };
        handlers_.push_back(std::move(h));
    }

    // Removes the most recently added matching handler, as a multicast delegate does.
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        auto key = MethodKey(method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (!it->removed && it->object == object && it->method == key) {
                MarkRemoved(*it);
                return;
            }
        }
    }

    HandlerId Add(std::function<void(Args...)> function) {
        Handler h;
        h.id = ++lastId_;
        h.call = std::move(function);
        handlers_.push_back(std::move(h));
        return HandlerId{h.id};
    }

    void Remove(HandlerId id) {
        for (auto& h : handlers_) {
            if (!h.removed && h.id != 0 && h.id == id.value) {
                MarkRemoved(h);
                return;
            }
        }
    }

    void Invoke(Args... args) {
        ++invoking_;
        size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!handlers_[i].removed) {
                // Copy: the handler may add others and so move the vector.
                auto call = handlers_[i].call;
                call(args...);
            }
        }
        if (--invoking_ == 0) {
            Compact();
        }
    }

    bool HasSubscribers() const {
        for (const auto& h : handlers_) {
            if (!h.removed) {
                return true;
            }
        }
        return false;
    }
    int Count() const {
        int n = 0;
        for (const auto& h : handlers_) {
            n += h.removed ? 0 : 1;
        }
        return n;
    }
    void Clear() {
        for (auto& h : handlers_) {
            MarkRemoved(h);
        }
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Handler {
        std::function<void(Args...)> call;
        const void* object = nullptr;
        Key method{};
        uint64_t id = 0;
        bool removed = false;
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer larger than expected");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void MarkRemoved(Handler& h) {
        h.removed = true;
        if (invoking_ == 0) {
            Compact();
        }
    }
    void Compact() {
        std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
    }

    std::vector<Handler> handlers_;
    uint64_t lastId_ = 0;
    int invoking_ = 0;
};

}  // namespace engine
