#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonLoader.h"

namespace engine::test {

// Parses a skeleton written in the test, failing the test with the loader's message if it
// does not load.
inline std::shared_ptr<const SkeletonData> ParseSkeleton(const std::string& json) {
    SkeletonLoadResult result = SkeletonLoader::Parse(json, "test.json");
    EXPECT_TRUE(result.error.empty()) << result.error;
    return result.data;
}

}  // namespace engine::test
