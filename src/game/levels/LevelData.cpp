#include "game/levels/LevelData.h"

#include "engine/core/AssetFaults.h"
#include "engine/core/FileReader.h"

namespace Reachling {

std::vector<engine::Vector2> LevelData::GroundPolygon() const {
    std::vector<engine::Vector2> polygon = ground.surface;
    if (!polygon.empty()) {
        polygon.push_back({ground.surface.back().x, ground.bottom});
        polygon.push_back({ground.surface.front().x, ground.bottom});
    }
    return polygon;
}

namespace {

std::string Validate(const LevelData& level) {
    if (level.steps.empty()) {
        return "steps: a level needs at least one step";
    }
    const auto& surface = level.ground.surface;
    if (surface.size() < 2) {
        return "ground.surface: expected at least two points";
    }
    for (size_t i = 0; i < surface.size(); ++i) {
        if (i > 0 && surface[i].x < surface[i - 1].x) {
            return "ground.surface[" + std::to_string(i) + "]: the surface must run left to right";
        }
        if (surface[i].y <= level.ground.bottom) {
            return "ground.surface[" + std::to_string(i) +
                   "]: the surface must lie above ground.bottom";
        }
    }
    for (size_t i = 0; i < level.steps.size(); ++i) {
        const StepData& step = level.steps[i];
        std::string where = "steps[" + std::to_string(i) + "]";
        if (step.points.empty()) {
            return where + ".points: a step needs at least one ground point";
        }
        for (int revealed : step.target.targets) {
            if (revealed <= static_cast<int>(i) ||
                revealed >= static_cast<int>(level.steps.size())) {
                return where + ".target.targets: step " + std::to_string(revealed) +
                       " is not a later step of this level";
            }
        }
        if (step.target.additionalCameraTarget.size() > 1) {
            return where + ".target.additionalCameraTarget: expected at most one point";
        }
    }
    return {};
}

}  // namespace

engine::SettingsResult LoadLevelDataFromString(std::string_view text, LevelData& out,
                                               std::string source) {
    LevelData loaded;
    engine::SettingsResult result = engine::LoadSettingsFromString(text, loaded, source);
    if (!result) {
        return result;
    }
    if (std::string problem = Validate(loaded); !problem.empty()) {
        result.error = source + ": " + problem;
        engine::AssetFaults::Report(result.error);
        return result;
    }
    out = std::move(loaded);
    return result;
}

engine::SettingsResult LoadLevelData(const std::string& path, LevelData& out) {
    std::string text;
    std::string error;
    if (!engine::FileReader::Read(path, engine::FileReader::kMaxDataBytes, text, error)) {
        engine::AssetFaults::Report(error);
        return {error};
    }
    return LoadLevelDataFromString(text, out, path);
}

}  // namespace Reachling
