/*
 * Builds object trees from stored factories and finds those factories by name. Instantiate runs a
 * factory inside a construction scope that ends when the function returns, and TemplateRef looks
 * its name up in the current engine's library.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject* Instantiate(const Template& source, Vector3 position, Transform* parent) {
    if (!source) {
        return nullptr;
    }
    Engine& engine = Engine::Current();
    Engine::ConstructionScope scope(engine);
    GameObject& root = source.build(engine, parent);
    // Still inside the scope, and a world position: under a parent it is converted to the parent's
    // space.
    root.transform().SetPosition(position);
    return &root;
}

GameObject* Instantiate(const Template& source, Transform* parent) {
    if (!source) {
        return nullptr;
    }
    Engine& engine = Engine::Current();
    Engine::ConstructionScope scope(engine);
    return &source.build(engine, parent);
}

void TemplateLibrary::Add(Template source) {
    // Adding a name twice replaces the template in its map node, so pointers from Find stay valid.
    std::string name = source.name;
    templates_[name] = std::move(source);
}

const Template* TemplateLibrary::Find(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

const Template* TemplateRef::Resolve() const {
    if (name.empty()) {
        return nullptr;
    }
    const Template* found = Engine::Current().Module<TemplateLibrary>().Find(name);
    if (!found) {
        Log::Error("Unknown template '" + name + "'");
    }
    return found;
}

}  // namespace engine
