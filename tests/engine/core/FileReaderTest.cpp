#include "engine/core/FileReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using engine::FileReader;

namespace fs = std::filesystem;

namespace {

class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("reachling-file-reader-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "folder");
        std::ofstream(dir_ / "small.json", std::ios::binary) << "{\"a\": 1}";
        std::ofstream(dir_ / "big.json", std::ios::binary) << std::string(101, 'x');
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(FileReaderTest, ReadsARegularFileWhole) {
    std::string bytes;
    std::string error;
    ASSERT_TRUE(FileReader::Read(Path("small.json"), 100, bytes, error)) << error;
    EXPECT_EQ(bytes, "{\"a\": 1}");
    EXPECT_TRUE(error.empty());
}

TEST_F(FileReaderTest, RefusesWhatIsNoRegularFileOrTooLargeNamingThePath) {
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {Path("folder"), Path("folder") + ": is a directory"},
        // A device would be read until memory runs out.
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {"/dev/null", "/dev/null: is not a regular file"},
        {Path("big.json"), Path("big.json") + ": is larger than 100 bytes"},
        {Path("missing.json"), Path("missing.json") + ": cannot open: No such file or directory"},
        {Path("small.json/inner"), Path("small.json/inner") + ": cannot open: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string bytes = "old";
        std::string error;
        EXPECT_FALSE(FileReader::Read(c.path, 100, bytes, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(bytes.empty());
    }
}

TEST_F(FileReaderTest, AFileOfExactlyTheLimitIsRead) {
    std::string bytes;
    std::string error;
    EXPECT_TRUE(FileReader::Read(Path("big.json"), 101, bytes, error)) << error;
    EXPECT_EQ(bytes.size(), 101u);
}

}  // namespace
