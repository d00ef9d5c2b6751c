#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Reachling {

// Base of the scene-local global components: each registers itself as the instance at
// creation, replacing any earlier one. No duplicate check and no survival across scenes.
template <class T>
class Accessible : public engine::Component {
public:
    // The registered instance, or null once it has been destroyed.
    static T* Instance() { return instance_.Get(); }

    void Awake() override { instance_ = static_cast<T*>(this); }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Reachling
