/*
 * Lays out real folder trees on disk and checks which assets folder a program's path leads to,
 * what is said of a folder that can't serve as one, and how a folder given by the caller is taken.
 * The fixture owns one scratch root per case. Its helpers create assets folders and empty program
 * files under that root, and the cases hand the resulting paths to the app functions. No program
 * is run, so a lookup has nothing but the file's place in the tree to go by.
 */
#include "app/AssetsFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempPath.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder in which each case lays out programs and assets folders.
class AssetsFolderTest : public ::testing::Test {
protected:
    // One folder per case: the cases run in parallel processes.
    AssetsFolderTest()
        : root_(TempPath(std::string("reachling-assets-") +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // A run that was killed never reaches the destructor, so leftovers are cleared before the
        // root is made. Removing a path that doesn't exist is no error.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~AssetsFolderTest() override { fs::remove_all(root_); }

    // The default subfolders make a folder that passes as assets. A case that wants a folder
    // refused gives a shorter or different list.
    fs::path MakeAssets(const std::string& relative,
                        const std::vector<std::string>& folders = {"fonts", "levels", "settings"}) {
        fs::path assets = root_ / relative;
        fs::create_directories(assets);
        for (const std::string& folder : folders) {
            fs::create_directories(assets / folder);
        }
        return assets;
    }
    // The parent comes first because opening an ofstream creates the file but not the folders
    // above it.
    fs::path MakeProgram(const std::string& relative) {
        fs::path program = root_ / relative;
        fs::create_directories(program.parent_path());
        std::ofstream(program) << "";
        return program;
    }

    fs::path root_;
};

TEST_F(AssetsFolderTest, FindsTheInstalledFolderFirstThenTheSourceTrees) {
    fs::path source = MakeAssets("src-tree/assets");
    fs::path inTree = MakeProgram("src-tree/build/src/reachling");
    EXPECT_EQ(app::FindAssetsFolder(inTree), source);

    fs::path installed = MakeAssets("prefix/share/reachling/assets");
    fs::path installedProgram = MakeProgram("prefix/bin/reachling");
    // Path equality compares the elements as written, so a result that still held "bin/.." would
    // fail here even though it named the same folder.
    EXPECT_EQ(app::FindAssetsFolder(installedProgram), installed.lexically_normal());

    // A build folder of the source tree that also holds an install keeps to the install.
    MakeAssets("src-tree/build/share/reachling/assets");
    // Both candidates now exist: src-tree/assets from the top of this case and the installed one
    // under src-tree/build.
    fs::path both = MakeProgram("src-tree/build/bin/reachling");
    EXPECT_EQ(app::FindAssetsFolder(both),
              (root_ / "src-tree/build/share/reachling/assets").lexically_normal());
}

TEST_F(AssetsFolderTest, AnAssetsFolderOfSomethingElseIsPassedOver) {
    MakeAssets("other/assets", {"images"});
    fs::path program = MakeProgram("other/build/reachling");
    EXPECT_TRUE(app::FindAssetsFolder(program).empty());
    EXPECT_TRUE(app::FindAssetsFolder({}).empty());
}

TEST_F(AssetsFolderTest, AProblemNamesWhatIsMissing) {
    struct Case {
        fs::path folder;
        std::string problem;
    };
    // The helpers run while this array is being built, so the folders and the file are on disk
    // before the loop starts.
    const Case cases[] = {
        {MakeAssets("good"), ""},
        {root_ / "absent", "no such folder"},
        {MakeProgram("a-file"), "not a folder"},
        {MakeAssets("no-settings", {"fonts", "levels"}),
         "not an assets folder (no settings/ in it)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::AssetsFolderProblem(c.folder), c.problem) << c.folder;
    }
}

TEST_F(AssetsFolderTest, AGivenFolderIsCheckedAndKept) {
    std::string folder;
    std::string problem;
    fs::path good = MakeAssets("given");
    ASSERT_TRUE(app::ResolveAssetsFolder(good.string(), folder, problem)) << problem;
    EXPECT_EQ(folder, good.string());

    EXPECT_FALSE(app::ResolveAssetsFolder((root_ / "absent").string(), folder, problem));
    EXPECT_EQ(problem, "--assets " + (root_ / "absent").string() + ": no such folder");
}

}  // namespace
