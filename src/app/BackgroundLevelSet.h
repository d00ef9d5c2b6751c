#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Settings.h"
#include "game/levels/LevelSet.h"

namespace app {

// The game's level set and every level it names, read on a thread of its own from the moment
// the program sets up, so the reading goes on while the window opens. The run waits for it
// before its first frame (Finish), so broken level data still stops the program before
// anything is drawn.
class BackgroundLevelSet {
public:
    BackgroundLevelSet() = default;
    ~BackgroundLevelSet();
    BackgroundLevelSet(const BackgroundLevelSet&) = delete;
    BackgroundLevelSet& operator=(const BackgroundLevelSet&) = delete;

    // Starts reading the level set of `assetsDir`; until then the set is empty.
    void Start(std::string assetsDir);
    // Waits for the reading and reports its faults to engine::AssetFaults. Main thread; a
    // second call does nothing.
    void Finish();
    // Complete once Finish has found no fault.
    const Reachling::LevelSet& set() const { return set_; }

private:
    void Read();

    std::string assetsDir_;
    Reachling::LevelSet set_;
    engine::SettingsResult result_;
    std::vector<std::string> faults_;
    std::thread reader_;
    bool finished_ = false;
};

}  // namespace app
