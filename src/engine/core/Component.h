#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// Base of every behaviour attached to a game object.
//
// Lifecycle, once per component: Awake when its object is first active in the hierarchy
// (at once on AddComponent, or at the end of a construction scope, or on first activation);
// OnEnable after Awake and whenever it becomes active and enabled again; Start once, in the
// start step of the first frame in which it is active and enabled; then Update and LateUpdate
// every frame while active and enabled; OnDisable when it stops being so; OnDestroy when it
// is destroyed, if Awake ran.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const override;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Sibling lookups, as on the game object (defined in GameObject.h, which callers include).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a waiting routine: it runs at once up to its first wait, then the engine resumes
    // it in the routine step of each frame once its wait is over. It stops when it returns,
    // when stopped, when the component is destroyed or when its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Timed calls by name: each call schedules one more run of `call` after `delay` seconds of
    // scaled time (and then every `repeatRate` seconds if that is positive).
    void Invoke(const std::string& name, float delay, std::function<void()> call,
                float repeatRate = 0);
    bool IsInvoking(const std::string& name) const;
    void CancelInvoke(const std::string& name);
    void CancelInvoke();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

private:
    friend class GameObject;
    friend class Engine;

    // Every frame while active and enabled. The defaults tell the engine that this component
    // has no such step, and it stops calling them; they are private so that no override can
    // call them.
    virtual void Update() { updateIsDefault_ = true; }
    virtual void LateUpdate() { lateUpdateIsDefault_ = true; }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCallbackSent_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    bool updateIsDefault_ = false;
    bool lateUpdateIsDefault_ = false;
};

}  // namespace engine
