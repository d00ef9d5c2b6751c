#pragma once

#include <ostream>
#include <string>

#include "app/Options.h"

namespace app {

// --reset-progress: deletes the game's save files in the save directory, asking nothing, and
// says which on `out`; other files there are left alone. With --trace the run's trace gets
// the progress_reset record. Returns 0, or 2 with `error` when the directory can't be
// written.
int ResetProgress(const Options& options, std::ostream& out, std::string& error);

}  // namespace app
