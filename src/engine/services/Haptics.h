#pragma once

#include <memory>

#include "engine/services/HapticsPlugin.h"

namespace engine {

// The engine service that holds the device's haptics plugin: Engine::Module<Haptics>().
// The program installs the platform's plugin at start-up; until then, and on platforms without
// one, there are no haptics.
class Haptics {
public:
    Haptics() : plugin_(std::make_unique<NoHaptics>()) {}

    void SetPlugin(std::unique_ptr<HapticsPlugin> plugin) {
        plugin_ = plugin ? std::move(plugin) : std::make_unique<NoHaptics>();
    }
    HapticsPlugin& plugin() { return *plugin_; }

private:
    std::unique_ptr<HapticsPlugin> plugin_;
};

}  // namespace engine
