#pragma once

#include <vector>

#include "engine/core/Settings.h"
#include "engine/core/Template.h"
#include "game/levels/LevelOffset.h"
#include "game/targets/TargetPrefabs.h"

namespace Reachling::Settings {

// The level templates and placements shared by the level lifecycle and the level choice.
struct LevelSettings {
    LevelOffset iphoneX;
    LevelOffset normalDevice;
    engine::TemplateRef bossPrefab;
    TargetPrefabs targetPrefabs;
    engine::TemplateRef collectiblePrefab;
    engine::TemplateRef tutorialLevel;
    engine::TemplateRef tutorialLevelBackground;
    std::vector<engine::TemplateRef> easyLevels;
    std::vector<engine::TemplateRef> mediumLevels;
    std::vector<engine::TemplateRef> hardLevels;
    std::vector<engine::TemplateRef> bossLevels;
    std::vector<engine::TemplateRef> bosses;
    engine::TemplateRef bossTest;

    template <class V>
    void VisitFields(V& v) {
        v("iphoneX", iphoneX);
        v("normalDevice", normalDevice);
        v("bossPrefab", bossPrefab);
        v("targetPrefabs", targetPrefabs);
        v("collectiblePrefab", collectiblePrefab);
        v("tutorialLevel", tutorialLevel);
        v("tutorialLevelBackground", tutorialLevelBackground);
        v("easyLevels", easyLevels);
        v("mediumLevels", mediumLevels);
        v("hardLevels", hardLevels);
        v("bossLevels", bossLevels);
        v("bosses", bosses);
        v("bossTest", bossTest);
    }
    // Boss levels are built with the first boss of the list: without one they could not be.
    bool CheckFields(engine::SettingsReader& reader) const {
        if (bosses.empty()) {
            return reader.FailField("bosses", "expected at least one boss template");
        }
        return true;
    }
};

}  // namespace Reachling::Settings
