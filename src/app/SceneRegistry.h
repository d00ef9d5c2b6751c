#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace app {

// The scenes the program can run, by name (--scene picks one). Each module that offers a scene
// adds its builder here; the builder fills the empty scene when it loads.
class SceneRegistry {
public:
    // Adds a scene, or replaces the builder of one with the same name.
    void Add(const std::string& name, engine::Engine::SceneBuilder builder);
    bool Has(const std::string& name) const;
    // The names in alphabetical order.
    std::vector<std::string> Names() const;
    // Registers every scene with the engine, so any of them can be loaded by name.
    void RegisterWith(engine::Engine& engine) const;

private:
    std::map<std::string, engine::Engine::SceneBuilder> builders_;
};

}  // namespace app
