#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

// A loaded scene: it owns its game objects. The engine also keeps one persistent scene for
// objects that survive scene changes.
class Scene {
public:
    Scene(std::string name, Engine& engine) : name_(std::move(name)), engine_(&engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }
    bool isLoaded() const { return loaded_; }
    // True while the scene's objects are being destroyed; lookups no longer search it.
    bool isUnloading() const { return unloading_; }

    // Objects without a parent, in creation order.
    void GetRootObjects(std::vector<GameObject*>& out) const;
    size_t objectCount() const { return objects_.size(); }
    // The first root object with this name, searching active and inactive objects. Objects
    // destroyed this frame are still found until the frame ends.
    GameObject* FindRoot(std::string_view name) const;

    template <class T>
    T* FindComponent(bool includeInactive) const {
        for (const auto& object : objects_) {
            if (!includeInactive && !object->activeInHierarchy()) {
                continue;
            }
            if (auto* t = object->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& object : objects_) {
            if (includeInactive || object->activeInHierarchy()) {
                object->GetComponents(out);
            }
        }
    }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;

    // Moves the object and its descendants from their scene into this one.
    void Adopt(GameObject& object);
    // Marks the scene unloading and destroys its objects, also those that teardown callbacks
    // create in it meanwhile.
    void Unload();

    std::string name_;
    Engine* engine_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
