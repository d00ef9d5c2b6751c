/*
 * Keeps scene builders in a map sorted by name, which is why Names comes out alphabetical; a scene
 * added after RegisterWith has run does not reach that engine until it is called again.
 */
#include "app/SceneRegistry.h"

namespace app {

void SceneRegistry::Add(const std::string& name, engine::Engine::SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool SceneRegistry::Has(const std::string& name) const {
    return builders_.count(name) != 0;
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : builders_) {
        names.push_back(entry.first);
    }
    return names;
}

void SceneRegistry::RegisterWith(engine::Engine& engine) const {
    for (const auto& [name, builder] : builders_) {
        engine.RegisterScene(name, builder);
    }
}

}  // namespace app
