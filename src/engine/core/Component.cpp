/*
 * Connects a component to its game object and the engine. Lookups go through gameObject_, which
 * must be set before they are used, while routines and timed calls are passed on with this
 * component as their owner. SetEnabled records the wish and lets the engine decide whether a
 * callback is due.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

Engine& Component::engine() const {
    return gameObject_->engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    // Recorded even on an inactive object: Engine::Enable reads the flag when it decides whether
    // to send OnEnable.
    enabled_ = enabled;
    if (!gameObject_->activeInHierarchy() || destroying_) {
        return;
    }
    if (enabled) {
        engine().Enable(*this);
    } else {
        engine().Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return engine().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    engine().StopRoutine(*this, handle);
}

void Component::StopAllRoutines() {
    engine().StopRoutines(*this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call,
                       float repeatRate) {
    engine().Invoke(*this, name, delay, std::move(call), repeatRate);
}

bool Component::IsInvoking(const std::string& name) const {
    return engine().IsInvoking(*this, name);
}

void Component::CancelInvoke(const std::string& name) {
    engine().CancelInvoke(*this, &name);
}

void Component::CancelInvoke() {
    // A null name matches each timed call of this component.
    engine().CancelInvoke(*this, nullptr);
}

}  // namespace engine
