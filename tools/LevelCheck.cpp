// reachling_level_check: checks that level files load and can be played: every step's points
// lie on the ground from left to right, the fallen body lies over each target's centre within
// the character's reach, and every level but the tutorial uses both bends. With --play it also
// plays each level headless with the bot, once aiming for Perfect and once for Good, and
// requires it to complete the level with every landing rated as aimed.
//
//   reachling_level_check [--assets DIR] [--play] [LEVEL.json]...
//
// DIR defaults to the installed assets folder, else the source tree's. Without files it checks
// the levels in DIR/levels (tutorial.json and level_*.json). The character's reach comes from
// DIR/characters/snake_settings.json and the target's width from DIR/targets/targets.json
// when they exist. Prints one line per problem and exits with 1, or
// one summary line per level and exits with 0.

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AssetsFolder.h"
#include "app/LevelPlayCheck.h"
#include "engine/core/Log.h"
#include "game/levels/LevelCheck.h"

namespace {

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "reachling_level_check: %s (usage: reachling_level_check [--assets DIR] [--play] "
                 "[LEVEL.json]...)\n",
                 problem.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string given;
    std::vector<std::string> files;
    bool play = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--play") {
            play = true;
        } else if (arg == "--assets") {
            if (i + 1 >= argc) {
                return Usage("--assets needs a folder");
            }
            given = argv[++i];
        } else if (arg.rfind("-", 0) == 0) {
            return Usage("unknown option " + arg);
        } else {
            files.push_back(arg);
        }
    }
    std::string assets;
    if (std::string problem; !app::ResolveAssetsFolder(given, assets, problem)) {
        std::fprintf(stderr, "reachling_level_check: %s\n", problem.c_str());
        return 2;
    }
    if (files.empty()) {
        files = Reachling::LevelFilesIn((std::filesystem::path(assets) / "levels").string());
        if (files.empty()) {
            return Usage("no level files in " +
                         (std::filesystem::path(assets) / "levels").string());
        }
    }

    // The checker reports load errors itself, one line each.
    engine::Log::SetStderrEnabled(false);
    Reachling::LevelCheckLimits limits;
    if (engine::SettingsResult loaded = Reachling::LoadLevelCheckLimits(assets, limits); !loaded) {
        std::printf("%s\n", loaded.error.c_str());
        return 1;
    }

    bool ok = true;
    for (const std::string& file : files) {
        Reachling::LevelCheckReport report = Reachling::CheckLevelFile(file, limits);
        if (report.ok()) {
            std::printf("%s\n", report.Summary(limits).c_str());
        }
        for (const std::string& problem : report.problems) {
            std::printf("%s\n", problem.c_str());
        }
        ok = ok && report.ok();
        if (!play || !report.ok()) {
            continue;
        }
        std::string work = (std::filesystem::temp_directory_path() /
                            ("reachling_level_check_" + std::to_string(::getpid())))
                               .string();
        for (const char* aim : {"perfect", "good"}) {
            app::LevelPlayReport played = app::PlayLevelWithBot(file, aim, assets, work);
            if (played.problem.empty()) {
                std::printf("%s: the bot aiming %s completed it in %zu throws\n", file.c_str(), aim,
                            played.ratings.size());
            } else {
                std::printf("%s\n", played.problem.c_str());
                ok = false;
            }
        }
        std::filesystem::remove_all(work);
    }
    return ok ? 0 : 1;
}
