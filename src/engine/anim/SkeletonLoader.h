#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace engine {

// The outcome of reading a skeleton: the data, or a one-line error naming the file, the
// place in it (a path such as `animations.wave.channels[2].rotation[1]`) and what is wrong.
struct SkeletonLoadResult {
    std::shared_ptr<const SkeletonData> data;
    std::string error;

    explicit operator bool() const { return data != nullptr; }
};

// Reads skeletons in our JSON format, described in assets/skeletons/README.md. Vector shapes
// are turned into triangles here, once, so drawing a skeleton only transforms vertices.
class SkeletonLoader {
public:
    // `source` names the text in messages and becomes SkeletonData::source; sprite image
    // paths are taken relative to `baseDirectory`.
    static SkeletonLoadResult Parse(std::string_view text, const std::string& source,
                                    const std::string& baseDirectory = ".");
    // Reads the file at `path`; sprite images are relative to its folder.
    static SkeletonLoadResult Load(const std::string& path);
};

}  // namespace engine
