/*
 * Checks reading whole files under a size limit, by copy with FileReader and by mapping with
 * FileBytes. The fixture builds a small directory of samples for each test and removes it
 * afterwards. Failures are compared by their full text, path included, and the last test holds
 * FileBytes to the same messages as FileReader.
 */
#include "engine/core/FileReader.h"

#include "engine/core/FileBytes.h"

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
        // The process id keeps two test runs at the same time out of each other's directory.
        dir_ = fs::temp_directory_path() / ("reachling-file-reader-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "folder");
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before a test reads it.
        std::ofstream(dir_ / "small.json", std::ios::binary) << "{\"a\": 1}";
        // 101 bytes is one more than the limit of 100 used below, and exactly the limit in the
        // test that passes 101.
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
        // Filled beforehand so that the last check shows a refused read clears the output instead
        // of leaving old content.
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

// Mapped on the desktop, and refused with the reader's own lines.
TEST_F(FileReaderTest, FileBytesMapARegularFileAndRefuseWhatTheReaderRefuses) {
    std::string error;
    auto bytes = engine::FileBytes::Open(Path("small.json"), 100, error);
    ASSERT_NE(bytes, nullptr) << error;
    // Asserts a real mapping; without it the removal below would prove nothing, since a copy in
    // memory survives that anyway.
    EXPECT_TRUE(bytes->mapped());
    // The mapping outlives the file's name, as when a font package is upgraded under a run.
    fs::remove(dir_ / "small.json");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
              "{\"a\": 1}");

    // An empty file is a case apart because mmap rejects a length of zero. It must still open, as
    // an object of size 0 and not as a null result.
    std::ofstream(dir_ / "empty.json", std::ios::binary).flush();
    auto empty = engine::FileBytes::Open(Path("empty.json"), 100, error);
    ASSERT_NE(empty, nullptr) << error;
    EXPECT_EQ(empty->size(), 0u);

    // small.json is already gone at this point, so the list keeps to the samples that still exist
    // and to paths that must fail.
    const std::string refused[] = {Path("folder"), "/dev/zero", Path("big.json"),
                                   Path("missing.json")};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        std::string readerError;
        std::string text;
        EXPECT_FALSE(FileReader::Read(path, 100, text, readerError));
        std::string bytesError;
        EXPECT_EQ(engine::FileBytes::Open(path, 100, bytesError), nullptr);
        EXPECT_EQ(bytesError, readerError);
    }
}

}  // namespace
