/*
 * Deletes the saved progress without starting the game, checking first that the save directory and
 * the trace can be written, so either failure leaves the saves untouched.
 */
#include "app/ProgressReset.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Trace.h"
#include "engine/save/SaveStore.h"
#include "game/progress/DataManager.h"

namespace app {

int ResetProgress(const Options& options, std::ostream& out, std::string& error) {
    if (!engine::SaveStore::CheckWritable(options.saveDir, error)) {
        return 2;
    }
    // The trace is opened before the deletion so that it can record it.
    if (!options.tracePath.empty() && !engine::Trace::Open(options.tracePath)) {
        error = "can't write the trace to '" + options.tracePath + "': " + std::strerror(errno);
        return 2;
    }
    engine::SaveStore store(options.saveDir);
    std::vector<std::string> deleted = Reachling::Data::DataManager::DeleteSaveFiles(store);
    // A trace that fails on closing returns 2 although the files are already deleted.
    std::string traceError;
    if (!options.tracePath.empty() && !engine::Trace::Close(traceError)) {
        error = "can't write the trace to '" + options.tracePath + "': " + traceError;
        return 2;
    }
    out << "Cleared saved data in " << options.saveDir << ":";
    for (const std::string& file : deleted) {
        out << " " << file;
    }
    out << (deleted.empty() ? " nothing was saved\n" : "\n");
    return 0;
}

}  // namespace app
