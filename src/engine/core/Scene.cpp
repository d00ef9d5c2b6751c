/*
 * Destroys, searches and transfers the objects a scene owns. One flat list owns roots and children
 * alike while the hierarchy lives in the transforms, so root lookups filter by a missing parent.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Scene::~Scene() {
    Unload();
}

void Scene::Unload() {
    loaded_ = false;
    unloading_ = true;
    // Roots first; each takes its children with it.
    while (!objects_.empty()) {
        // Searches afresh from the newest object on each pass, because destroying one can change
        // the list.
        GameObject* root = nullptr;
        for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
            if (!(*it)->transform().parent()) {
                root = it->get();
                break;
            }
        }
        // If every remaining object has a parent, the last one goes instead. The loop ends only if
        // this call takes objects out of the list.
        engine_->DestroyImmediate(root ? root : objects_.back().get());
    }
}

void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
    for (const auto& object : objects_) {
        if (!object->transform().parent()) {
            out.push_back(object.get());
        }
    }
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& object : objects_) {
        if (!object->transform().parent() && object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::Adopt(GameObject& object) {
    Scene& from = object.scene();
    if (&from == this) {
        return;
    }
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                           [&](const auto& owned) { return owned.get() == &object; });
    if (it == from.objects_.end()) {
        return;
    }
    objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    object.scene_ = this;
    // Children have their own entries in the old list, so each must move too. A child already in
    // this scene ends the descent on its branch.
    for (Transform* child : object.transform().children()) {
        Adopt(child->gameObject());
    }
}

}  // namespace engine
