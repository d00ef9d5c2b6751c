/*
 * Loads the level set on a second thread and holds back the faults found there until Finish has
 * joined it and reports them on its own caller's thread, so the set must not be read between Start
 * and Finish.
 */
#include "app/BackgroundLevelSet.h"

#include <utility>

#include "engine/core/AssetFaults.h"

namespace app {

void BackgroundLevelSet::Start(std::string assetsDir) {
    assetsDir_ = std::move(assetsDir);
#ifdef __EMSCRIPTEN__
    Read();  // the page has no threads
#else
    reader_ = std::thread([this] { Read(); });
#endif
}

BackgroundLevelSet::~BackgroundLevelSet() {
    // Destroying a std::thread that is still joinable would terminate the program.
    if (reader_.joinable()) {
        reader_.join();
    }
}

void BackgroundLevelSet::Read() {
    faults_ = engine::AssetFaults::HoldReports(
        [this] { result_ = Reachling::LoadLevelSet(assetsDir_, set_); });
}

void BackgroundLevelSet::Finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    if (reader_.joinable()) {
        reader_.join();
    }
    for (const std::string& fault : faults_) {
        engine::AssetFaults::Report(fault);
    }
    // The result's own error is reported only when no held fault has told of the failure.
    if (!result_ && faults_.empty()) {
        engine::AssetFaults::Report(result_.error);
    }
}

}  // namespace app
