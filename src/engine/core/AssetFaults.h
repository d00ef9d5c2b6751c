#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Authored data (settings, levels, textures, skeletons, fonts) that fails to load is a
// packaging fault: playing on with defaults would hide it. Loaders report each such failure
// here, as one line naming the file, the place in it and the problem; the program stops after
// the frame in which the first one came, with that line and exit status 2. Player data (saves)
// is never reported here: the save store moves a bad save aside and the game goes on.
//
// A report reaches the log's sinks (the trace) as an error but not the log's stderr copy, so
// the line the program ends with is the only one. Main thread only, but for HoldReports.
class AssetFaults {
public:
    static void Report(std::string_view line);
    // Runs `work` with the reports this thread makes held back and returns them, for loading
    // on another thread: the main thread reports them itself once it has waited for the work.
    static std::vector<std::string> HoldReports(const std::function<void()>& work);
    // The first report since the last Clear; empty when there was none.
    static const std::string& first();
    static bool any() { return !first().empty(); }
    static void Clear();
};

}  // namespace engine
