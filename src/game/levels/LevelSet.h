#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "game/levels/LevelData.h"

namespace engine {
class SettingsReader;
class TemplateLibrary;
}  // namespace engine

namespace Reachling {

namespace Settings {
struct LevelSettings;
}

// The pools of the level choice, as level file names relative to the levels folder.
struct LevelSetPools {
    std::vector<std::string> easy;
    std::vector<std::string> moderate;
    std::vector<std::string> hard;
    std::vector<std::string> boss;

    template <class V>
    void VisitFields(V& v) {
        v("easy", easy);
        v("moderate", moderate);
        v("hard", hard);
        v("boss", boss);
    }
    // Names stay inside the levels folder and a pool names each file once.
    bool CheckFields(engine::SettingsReader& reader) const;
};

// levels/level_set.json: the tutorial level and the pools the game chooses its levels from.
struct LevelSetFile {
    std::string tutorial;
    LevelSetPools pools;

    template <class V>
    void VisitFields(V& v) {
        v("tutorial", tutorial);
        v("pools", pools);
    }
    // The tutorial is named and at least one ordinary pool holds a level.
    bool CheckFields(engine::SettingsReader& reader) const;
};

// A level set read with every level it names, ready to register.
struct LevelSet {
    struct Entry {
        std::string file;  // as the level set names it
        std::string templateName;
        std::shared_ptr<const LevelData> level;
    };
    std::vector<Entry> levels;  // each file once
    std::string tutorial;       // template names from here on
    std::vector<std::string> easy;
    std::vector<std::string> moderate;
    std::vector<std::string> hard;
    std::vector<std::string> boss;
};

inline constexpr const char* kLevelSetFile = "level_set.json";

// The template a level file is registered under: "level/" and its name without ".json".
std::string LevelTemplateName(const std::string& file);

// Reads `assetsDir`/levels/level_set.json and loads every level it names as a playable level.
// The error is one line: the file, the place in it and what is wrong.
engine::SettingsResult LoadLevelSet(const std::string& assetsDir, LevelSet& out);

// Registers the set's levels as templates and points the level settings at them: the
// tutorial level and the four pools.
void RegisterLevelSet(const LevelSet& set, engine::TemplateLibrary& library,
                      Settings::LevelSettings& settings);

}  // namespace Reachling
