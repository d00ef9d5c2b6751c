// A level file as a level designer might get it wrong: the loader must answer with one error
// or a level the game can lay out and the checker can walk.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ErrorLine.h"
#include "engine/core/Log.h"
#include "engine/shapes/Triangulator.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Reachling::LevelData level;
    if (engine::SettingsResult result =
            Reachling::LoadLevelDataFromString(text, level, "level.json");
        !result) {
        RequireErrorLine(result.error);
        return 0;
    }
    engine::Triangulator::Triangles(level.GroundPolygon());
    Reachling::CheckLevel(level, "level.json", Reachling::LevelCheckLimits{});
    return 0;
}
