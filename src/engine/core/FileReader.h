#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Whole-file reads for every loader (levels, scripts, settings, textures, skeletons, fonts,
// saves). Only a regular file is read, and at most a limit's worth of it: a directory or a
// device where a file is expected is refused before anything is read, so a wrong path can't
// make the program read until memory runs out.
class FileReader {
public:
    // Authored JSON and text: levels, scripts, settings, textures, skeletons, saves.
    static constexpr size_t kMaxDataBytes = size_t{4} << 20;
    // Font files; the largest shipped collection is about 20 MB.
    static constexpr size_t kMaxFontBytes = size_t{64} << 20;

    // Reads the file at `path` into `bytes`. On failure returns false, leaves `bytes` empty and
    // sets `error` to one line naming the path: "PATH: is a directory", "PATH: is not a regular
    // file", "PATH: is larger than N bytes", "PATH: cannot open: No such file or directory".
    static bool Read(const std::string& path, size_t maxBytes, std::string& bytes,
                     std::string& error);
};

}  // namespace engine
