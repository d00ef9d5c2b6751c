#pragma once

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
    // there is none. Null after DisableThisSingleton.
    static T* Instance() {
        if (applicationIsQuittint) {
            return nullptr;
        }
        if (T* stored = instance_.Get()) {
            return stored;
        }
        engine::Engine& engine = engine::Engine::Current();
        if (T* found = engine.FindObjectOfType<T>()) {
            instance_ = found;
            return found;
        }
        engine::GameObject& object = engine.CreateObject(TypeDisplayName(typeid(T)));
        T& created = object.AddComponent<T>();
        instance_ = &created;
        return &created;
    }

    void DisableThisSingleton() { applicationIsQuittint = true; }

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
};

}  // namespace Reachling
