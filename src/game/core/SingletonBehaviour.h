#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Reachling {

// Names a type for the object a singleton creates for itself: "DataManager", not a mangled name.
std::string TypeDisplayName(const std::type_info& type);

// Base of the persistent global components. The first instance survives scene changes; a
// later one destroys its own object at creation.
template <class T>
class SingletonBehaviour : public engine::Component {
public:
    // The instance; found in the loaded scenes or created on an object named after T when
    // there is none. Null after DisableThisSingleton, with no engine running, and, when there
    // is no instance left, while the engine shuts down: teardown creates nothing.
    static T* Instance() {
        if (!engine::Engine::HasCurrent()) {
            return nullptr;
        }
        engine::Engine& engine = engine::Engine::Current();
        if (quittingEngine_ != engine.serial()) {
            // The flag belongs to the engine that set it; a new engine starts afresh.
            applicationIsQuittint = false;
        }
        if (applicationIsQuittint) {
            return nullptr;
        }
        if (T* stored = instance_.Get()) {
            return stored;
        }
        if (T* found = engine.FindObjectOfType<T>()) {
            instance_ = found;
            return found;
        }
        if (engine.isShuttingDown()) {
            return nullptr;
        }
        engine::GameObject& object = engine.CreateObject(TypeDisplayName(typeid(T)));
        T& created = object.AddComponent<T>();
        instance_ = &created;
        return &created;
    }

    // The instance that has woken in the running engine, or null; it neither searches the
    // scenes nor creates one, so it is cheap enough for every part a level set-up builds.
    static T* Existing() {
        T* stored = instance_.Get();
        if (!stored || !engine::Engine::HasCurrent() ||
            &stored->engine() != &engine::Engine::Current()) {
            return nullptr;
        }
        return stored;
    }

    void DisableThisSingleton() {
        applicationIsQuittint = true;
        quittingEngine_ = engine().serial();
    }

    // Derived classes call this first.
    void Awake() override {
        T* stored = instance_.Get();
        if (!stored) {
            instance_ = static_cast<T*>(this);
        } else if (stored != this) {
            engine().Destroy(&gameObject());
        }
        engine().DontDestroyOnLoad(gameObject());
    }

    static inline bool applicationIsQuittint = false;

private:
    static inline engine::Ref<T> instance_;
    static inline uint64_t quittingEngine_ = 0;
};

}  // namespace Reachling
