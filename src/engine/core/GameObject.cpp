/*
 * Keeps an object's cached active-in-hierarchy flag in step with its own flag and its parent's,
 * and starts or stops components when the cached flag changes. SetActive lets
 * RefreshActiveInHierarchy settle the subtree, then PropagateActivation walks it to run the
 * callbacks. Attach takes ownership of a component before telling the engine about it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
    // Most objects carry a Transform and one to three components.
    components_.reserve(4);
    // The Transform skips Attach, so no version is bumped and OnComponentAttached does not run for
    // it. The list owns it; transform_ merely points at it.
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

bool GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Descendants derive their flags from this one, so an unchanged value needs no walk.
    if (now == activeInHierarchy_) {
        return false;
    }
    activeInHierarchy_ = now;
    for (Transform* child : transform_->children()) {
        child->gameObject().RefreshActiveInHierarchy();
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    activeSelf_ = active;
    // The whole subtree is refreshed before any callback runs, so each one sees the new state.
    if (RefreshActiveInHierarchy()) {
        PropagateActivation(activeInHierarchy_);
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    Engine& e = engine();
    // Index loop: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Refers to the component, not its list slot, so it survives the vector growing during a
        // callback.
        Component& c = *components_[i];
        if (c.destroying_) {
            continue;
        }
        if (nowActive) {
            e.Awaken(c);
            e.Enable(c);
        } else {
            e.Disable(c);
            e.StopRoutines(c);
        }
    }
    for (size_t i = 0; i < transform_->children().size(); ++i) {
        GameObject& child = transform_->children()[i]->gameObject();
        // A child switched off itself was inactive before and still is.
        if (child.activeSelf_) {
            child.PropagateActivation(nowActive);
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    engine().OnComponentAttached(c);
}

}  // namespace engine
