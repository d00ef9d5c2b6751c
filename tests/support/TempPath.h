#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

// A path of this test process's own under the temporary folder: named by `name` and the
// process id, so runs of the same test in other builds or checkouts never share it.
inline std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}
