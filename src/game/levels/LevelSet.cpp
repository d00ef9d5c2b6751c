/*
 * Turns the level set file into loaded levels and then into templates the game can choose from.
 * LoadLevelSet checks the names, loads each distinct file once and records template names for the
 * tutorial and the four pools; RegisterLevelSet then adds those templates and writes references to
 * them into the level settings. The template name is the link between the two halves, so both rely
 * on the name LevelTemplateName gave. Loading stops at the first error and leaves the caller's set
 * as it was.
 */
#include "game/levels/LevelSet.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/AssetFaults.h"
#include "engine/core/Template.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/LevelTemplate.h"

namespace Reachling {

namespace {

// Judges the text of the name only; the disk is not touched. Subfolders are allowed:
// "cave/one.json" passes, while "../one.json", an absolute path and "one.JSON" do not. Dots are
// compared as whole path parts, so "a..b.json" passes too.
bool IsPlainLevelFileName(const std::string& name) {
    std::filesystem::path path(name);
    if (name.empty() || path.is_absolute() || path.extension() != ".json") {
        return false;
    }
    for (const auto& part : path) {
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

bool CheckLevelSetPool(engine::SettingsReader& reader, const char* pool,
                       const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        std::string at = std::string(pool) + "[" + std::to_string(i) + "]";
        if (!IsPlainLevelFileName(name)) {
            return reader.FailField(
                at, "expected a .json file name inside the levels folder, got \"" + name + "\"");
        }
        // Searches only the names before this one, so the error lands on the repeat: in a.json,
        // b.json, a.json it is index 2 that fails. The same file in two different pools is
        // allowed.
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), name) !=
            names.begin() + static_cast<std::ptrdiff_t>(i)) {
            return reader.FailField(at, "\"" + name + "\" is already in this pool");
        }
    }
    return true;
}

}  // namespace

bool LevelSetPools::CheckFields(engine::SettingsReader& reader) const {
    return CheckLevelSetPool(reader, "easy", easy) &&
           CheckLevelSetPool(reader, "moderate", moderate) &&
           CheckLevelSetPool(reader, "hard", hard) && CheckLevelSetPool(reader, "boss", boss);
}

bool LevelSetFile::CheckFields(engine::SettingsReader& reader) const {
    if (!IsPlainLevelFileName(tutorial)) {
        return reader.FailField("tutorial",
                                "expected the tutorial level's .json file name inside the levels "
                                "folder, got \"" +
                                    tutorial + "\"");
    }
    // The boss pool does not count here: a set holding only boss levels is refused.
    if (pools.easy.empty() && pools.moderate.empty() && pools.hard.empty()) {
        return reader.FailField("pools", "the easy, moderate and hard pools hold no level at all");
    }
    return true;
}

// Only the last extension goes, and separators become forward slashes: "cave/one.v2.json" gives
// "level/cave/one.v2".
std::string LevelTemplateName(const std::string& file) {
    std::filesystem::path path(file);
    return "level/" + path.replace_extension().generic_string();
}

engine::SettingsResult LoadLevelSet(const std::string& assetsDir, LevelSet& out) {
    const std::string folder = assetsDir + "/levels";
    const std::string path = folder + "/" + kLevelSetFile;
    LevelSetFile file;
    if (engine::SettingsResult read = engine::LoadSettings(path, file); !read) {
        engine::AssetFaults::Report(read.error);
        return read;
    }
    LevelCheckLimits limits;
    if (engine::SettingsResult read = LoadPlayLimits(assetsDir, limits); !read) {
        return read;
    }
    LevelSet set;
    std::map<std::string, std::string> loaded;  // file name to template name
    // Loads a file the first time it is named and afterwards hands back the template name it
    // already has. A level listed under both easy and hard is therefore one entry in set.levels,
    // with its template name in both pools. A file is entered in the map only once it has loaded.
    auto take = [&](const std::string& name, const std::string& where,
                    std::string& templateName) -> engine::SettingsResult {
        if (auto it = loaded.find(name); it != loaded.end()) {
            templateName = it->second;
            return {};
        }
        std::string levelPath = folder + "/" + name;
        // The error_code overload makes a failed lookup return false instead of throwing, so it
        // ends in the same message as a missing file. A folder with a .json name is refused as
        // well.
        std::error_code error;
        if (!std::filesystem::is_regular_file(levelPath, error)) {
            std::string line =
                path + ": " + where + ": no level file \"" + name + "\" in " + folder;
            engine::AssetFaults::Report(line);
            return {line};
        }
        auto level = std::make_shared<LevelData>();
        if (engine::SettingsResult result = LoadPlayableLevel(levelPath, limits, *level); !result) {
            return result;
        }
        templateName = LevelTemplateName(name);
        loaded.emplace(name, templateName);
        set.levels.push_back({name, templateName, std::move(level)});
        return {};
    };
    if (engine::SettingsResult result = take(file.tutorial, "tutorial", set.tutorial); !result) {
        return result;
    }
    const std::pair<const char*,
                    std::pair<const std::vector<std::string>*, std::vector<std::string>*>>
        pools[] = {{"easy", {&file.pools.easy, &set.easy}},
                   {"moderate", {&file.pools.moderate, &set.moderate}},
                   {"hard", {&file.pools.hard, &set.hard}},
                   {"boss", {&file.pools.boss, &set.boss}}};
    for (const auto& [pool, lists] : pools) {
        const auto& [names, templates] = lists;
        for (size_t i = 0; i < names->size(); ++i) {
            std::string templateName;
            std::string where = std::string("pools.") + pool + "[" + std::to_string(i) + "]";
            if (engine::SettingsResult result = take((*names)[i], where, templateName); !result) {
                return result;
            }
            templates->push_back(templateName);
        }
    }
    // The caller's set is replaced only here, after every level has loaded, so a failure never
    // leaves it half filled.
    out = std::move(set);
    return {};
}

// Each template shares ownership of its level data, so the set may be destroyed after this call.
// The lists are replaced, not extended: an empty pool empties its list. The moderate pool goes
// into mediumLevels, and the other settings, such as the bosses, stay untouched.
void RegisterLevelSet(const LevelSet& set, engine::TemplateLibrary& library,
                      Settings::LevelSettings& settings) {
    for (const LevelSet::Entry& entry : set.levels) {
        library.Add(MakeLevelTemplate(entry.templateName, entry.level));
    }
    auto refs = [](const std::vector<std::string>& names) {
        std::vector<engine::TemplateRef> out;
        out.reserve(names.size());
        for (const std::string& name : names) {
            out.push_back({name});
        }
        return out;
    };
    settings.tutorialLevel = {set.tutorial};
    settings.easyLevels = refs(set.easy);
    settings.mediumLevels = refs(set.moderate);
    settings.hardLevels = refs(set.hard);
    settings.bossLevels = refs(set.boss);
}

}  // namespace Reachling
