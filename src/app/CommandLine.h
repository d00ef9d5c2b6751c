#pragma once

#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// The outcome of reading a command line: the options, or a one-line reason it was refused.
struct ParsedCommandLine {
    Options options;
    std::string error;

    bool ok() const { return error.empty(); }
};

// `reachling [options]`. Options take their value as the next argument or after '='
// (`--frames 120`, `--frames=120`); a later value replaces an earlier one, except for
// --screenshot, whose frames add up.
class CommandLine {
public:
    // `args` excludes the program name. Without --save-dir the save directory is the save
    // store's default, the user's data directory.
    static ParsedCommandLine Parse(const std::vector<std::string>& args);

    // The --help text.
    static std::string Usage();
};

}  // namespace app
