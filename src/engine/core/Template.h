#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// A template (prefab): a named factory that builds an object tree. Instantiate runs it inside
// a construction scope, so every component of the tree exists before any of them is created.
struct Template {
    std::string name;
    // Builds the tree's root (and everything under it) as a child of `parent`, or at the top
    // of the active scene when `parent` is null.
    std::function<GameObject&(Engine& engine, Transform* parent)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds a copy of the template with its root at a world position. Returns null for an empty
// template.
GameObject* Instantiate(const Template& source, Vector3 position, Transform* parent = nullptr);
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);

// Templates by name, so that settings and level files can refer to them. The running game's
// library is Engine::Current().Module<TemplateLibrary>().
class TemplateLibrary {
public:
    void Add(Template source);
    // The template with that name, or null.
    const Template* Find(const std::string& name) const;

private:
    std::map<std::string, Template> templates_;
};

// A template named in settings or level data; empty when no name is given.
struct TemplateRef {
    std::string name;

    bool empty() const { return name.empty(); }
    // The template of that name in the running engine's library, or null (logged once per
    // call when a name is given but unknown).
    const Template* Resolve() const;
};

class SettingsReader;
bool ReadSetting(const nlohmann::json& json, TemplateRef& value, SettingsReader& reader);

}  // namespace engine
