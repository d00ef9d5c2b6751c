#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// The whole program: reads the command line (without the program name), installs the modules
// and runs. Help goes to `out`; a failure is one line "reachling: ..." on `err`. Returns the
// exit status: 0 done, 1 the window could not be opened, 2 bad options or input files.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
