/*
 * Exercises the save store against a real temporary directory: typed values kept under keys in
 * JSON files, written through a temporary file and a rename. Many tests save through one store and
 * then read through a second one from Fresh, which has nothing in memory and so proves what
 * reached the disk. Failures are brought about with a replaced rename function, damaged files,
 * folders in place of files and reduced permissions. The tests then check three things together:
 * the returned value, the logged messages and what is left on disk.
 */
#include "engine/save/SaveStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/LogCapture.h"

using namespace engine;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

namespace {

// The fixed 32-bit base matches the integer width the store expects. Japanese is not zero, so a
// loaded value can't be confused with English, the default passed to Load.
enum class Language : std::int32_t { English, Japanese = 7 };

// Reads in binary so that line endings are compared as stored. A missing file gives an empty
// string just as an empty file does, so check existence separately where the difference matters.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text can be read back on the next line. The parent folder must already exist.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run at the same time in separate folders.
        root_ = fs::temp_directory_path() /
                ("reachling-save-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an interrupted run could have this very
        // name.
        fs::remove_all(root_);
        // The save directory sits one level below the root, so tests can look beside it for files
        // that escaped and can put other folders there.
        dir_ = root_ / "save";
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The read-only test takes write permission away from this folder, and without it the
        // files inside could not be removed. It has to come back before remove_all.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root_);
    }

    // A store that has read nothing yet, so it sees only what is on disk.
    SaveStore Fresh() const { return SaveStore(dir_); }

    LogCapture log_;
    fs::path root_;
    fs::path dir_;
};

TEST_F(SaveStoreTest, EveryTypeRoundTripsThroughTheCacheAndTheDisk) {
    SaveStore store(dir_);
    // Multi-byte characters, quotes and a newline all have to survive being written as a JSON
    // string and parsed again.
    const std::string text = "h\xC3\xA9llo \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x90\x8D \"quoted\"\n";
    ASSERT_TRUE(store.Save("main.txt", "low", std::numeric_limits<std::int32_t>::min()));
    ASSERT_TRUE(store.Save("main.txt", "high", std::numeric_limits<std::int32_t>::max()));
    ASSERT_TRUE(store.Save("main.txt", "tenth", 0.1f));
    ASSERT_TRUE(store.Save("main.txt", "whole", -3.0f));
    ASSERT_TRUE(store.Save("main.txt", "flag", true));
    ASSERT_TRUE(store.Save("main.txt", "text", text));
    ASSERT_TRUE(store.Save("main.txt", "literal", "plain"));
    ASSERT_TRUE(store.Save("main.txt", "language", Language::Japanese));

    SaveStore fresh = Fresh();
    // The first store made the saves itself, while the second has to parse the file, so a value
    // lost in writing shows up in the second pass.
    for (SaveStore* s : {&store, &fresh}) {
        EXPECT_EQ(s->Load("main.txt", "low", 0), std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(s->Load("main.txt", "high", 0), std::numeric_limits<std::int32_t>::max());
        // Compared exactly, not nearly: the text on disk must hold enough digits to give back the
        // same float.
        EXPECT_EQ(s->Load("main.txt", "tenth", 0.0f), 0.1f);
        EXPECT_EQ(s->Load("main.txt", "whole", 0.0f), -3.0f);
        EXPECT_EQ(s->Load("main.txt", "flag", false), true);
        EXPECT_EQ(s->Load("main.txt", "text", std::string()), text);
        EXPECT_EQ(s->Load("main.txt", "literal", std::string()), "plain");
        EXPECT_EQ(s->Load("main.txt", "language", Language::English), Language::Japanese);
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(SaveStoreTest, AnAbsentKeyAndAStoredDefaultAreToldApart) {
    SaveStore store(dir_);
    EXPECT_FALSE(store.FileExists("main.txt"));
    EXPECT_FALSE(store.KeyExists("main.txt", "bestScore"));
    // Nothing is stored yet, so the default comes back, and the file and key checks above must not
    // have created anything that changes this.
    EXPECT_EQ(store.Load("main.txt", "bestScore", 5), 5);

    ASSERT_TRUE(store.Save("main.txt", "bestScore", 0));
    ASSERT_TRUE(store.Save("main.txt", "coldStart", false));
    SaveStore fresh = Fresh();
    for (SaveStore* s : {&store, &fresh}) {
        EXPECT_TRUE(s->FileExists("main.txt"));
        EXPECT_TRUE(s->KeyExists("main.txt", "bestScore"));
        // The default differs from the stored 0, so getting 5 here would mean a stored zero was
        // taken for an absent key. The flag below does the same with false against true.
        EXPECT_EQ(s->Load("main.txt", "bestScore", 5), 0);
        EXPECT_EQ(s->Load("main.txt", "coldStart", true), false);
        EXPECT_FALSE(s->KeyExists("main.txt", "collectibles"));
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST(SaveAddressTest, SplitsAtTheFirstTag) {
    struct Case {
        const char* address;
        const char* file;
        const char* key;
    };
    // The split is at the first "?tag=", so "a.txt?tag=b?tag=c" gives the file "a.txt" and the key
    // "b?tag=c". An address without a tag and one with an empty tag both end up with an empty key.
    const Case cases[] = {
        {"difficulty.txt?tag=progressCount", "difficulty.txt", "progressCount"},
        {"difficulty.txt", "difficulty.txt", ""},
        {"difficulty.txt?tag=", "difficulty.txt", ""},
        {"a.txt?tag=b?tag=c", "a.txt", "b?tag=c"},
        {"?tag=difficulty", "", "difficulty"},
    };
    for (const Case& c : cases) {
        SaveAddress parts = ParseSaveAddress(c.address);
        EXPECT_EQ(parts.file, c.file) << c.address;
        EXPECT_EQ(parts.key, c.key) << c.address;
    }
}

TEST_F(SaveStoreTest, AddressesNameAKeyInAFile) {
    SaveStore store(dir_);
    EXPECT_FALSE(store.KeyExists("difficulty.txt?tag=progressCount"));
    ASSERT_TRUE(store.Save("difficulty.txt?tag=progressCount", 3));
    ASSERT_TRUE(store.Save("difficulty.txt?tag=easyCompletedState", true));

    SaveStore fresh = Fresh();
    EXPECT_TRUE(fresh.FileExists("difficulty.txt"));
    EXPECT_TRUE(fresh.KeyExists("difficulty.txt?tag=progressCount"));
    // A value saved through an address can be read with file and key given apart, since both forms
    // name the same entry.
    EXPECT_EQ(fresh.Load("difficulty.txt", "progressCount", 0), 3);
    EXPECT_EQ(fresh.Load("difficulty.txt?tag=progressCount", 0), 3);
    EXPECT_EQ(fresh.Load("difficulty.txt?tag=easyCompletedState", false), true);

    ASSERT_TRUE(fresh.DeleteKey("difficulty.txt?tag=progressCount"));
    // A new store for each check, so the deletion is seen in the file and not just in memory.
    EXPECT_FALSE(Fresh().KeyExists("difficulty.txt", "progressCount"));
    EXPECT_TRUE(Fresh().KeyExists("difficulty.txt", "easyCompletedState"));
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(SaveStoreTest, AnAddressWithoutAKeyIsAnError) {
    SaveStore store(dir_);
    EXPECT_FALSE(store.Save("difficulty.txt", 3));
    EXPECT_EQ(store.Load("difficulty.txt?tag=", 8), 8);
    EXPECT_FALSE(store.KeyExists("difficulty.txt"));
    // One error for each of the three calls. Load still hands back its default of 8, and the
    // failed save leaves no file behind.
    EXPECT_EQ(log_.errors().size(), 3u);
    EXPECT_THAT(log_.errors().front(), HasSubstr("\"difficulty.txt\" names no key"));
    EXPECT_FALSE(fs::exists(dir_ / "difficulty.txt"));
}

TEST_F(SaveStoreTest, DeleteFileRemovesOnlyThatFile) {
    SaveStore store(dir_);
    ASSERT_TRUE(store.Save("snakes.txt", "store;Tree", false));
    ASSERT_TRUE(store.Save("main.txt", "bestScore", 4));

    EXPECT_TRUE(store.DeleteFile("snakes.txt"));
    EXPECT_FALSE(store.FileExists("snakes.txt"));
    // The store that did the saving must forget its values along with the file, or it would go on
    // answering from memory.
    EXPECT_FALSE(store.KeyExists("snakes.txt", "store;Tree"));
    EXPECT_FALSE(fs::exists(dir_ / "snakes.txt"));
    EXPECT_FALSE(Fresh().FileExists("snakes.txt"));
    EXPECT_EQ(Fresh().Load("main.txt", "bestScore", 0), 4);

    // Deleting what is not there is not an error.
    EXPECT_TRUE(store.DeleteFile("snakes.txt"));
    EXPECT_TRUE(store.DeleteKey("main.txt", "absent"));
    EXPECT_TRUE(log_.errors().empty());

    // A save after the delete starts a new file.
    ASSERT_TRUE(store.Save("snakes.txt", "storeAdsWatchedTree", 2));
    EXPECT_EQ(Fresh().Load("snakes.txt", "storeAdsWatchedTree", 0), 2);
    // The old key must not return with the new file, which would happen if the deleted values were
    // still held and written out again.
    EXPECT_FALSE(Fresh().KeyExists("snakes.txt", "store;Tree"));
}

TEST_F(SaveStoreTest, AFailureBetweenWritingAndRenamingLeavesThePreviousFile) {
    SaveStore store(dir_);
    ASSERT_TRUE(store.Save("main.txt", "bestScore", 1));
    const std::string before = ReadText(dir_ / "main.txt");

    std::vector<std::string> renamedFrom;
    // Takes the place of the step that moves the finished temporary over the save file. It follows
    // the system call's convention: -1 for failure, with the reason in errno.
    store.SetRenameFunction([&](const char* from, const char*) {
        // The new contents are complete on disk when the rename comes.
        EXPECT_FALSE(nlohmann::json::parse(ReadText(from), nullptr, false).is_discarded());
        renamedFrom.push_back(from);
        errno = EIO;
        return -1;
    });
    EXPECT_FALSE(store.Save("main.txt", "bestScore", 2));
    EXPECT_FALSE(store.Save("main.txt", "collectibles", 9));
    // Several values at once, one of them new and given twice: all are put back.
    EXPECT_FALSE(store.SaveAll("main.txt", {{"bestScore", 4}, {"added", 1}, {"added", 2}}));
    EXPECT_FALSE(store.DeleteKey("main.txt", "bestScore"));
    // Two Saves, one SaveAll and one DeleteKey make four renames, so SaveAll writes its three
    // entries in a single replacement.
    ASSERT_EQ(renamedFrom.size(), 4u);
    EXPECT_EQ(renamedFrom[0], (dir_ / "main.txt.saving").string());
    EXPECT_EQ(log_.errors().size(), 4u);
    EXPECT_THAT(log_.errors().front(), HasSubstr("cannot replace"));

    // The file is compared as text, so even a rewrite with equal values but different layout would
    // be noticed.
    EXPECT_EQ(ReadText(dir_ / "main.txt"), before);
    EXPECT_FALSE(fs::exists(dir_ / "main.txt.saving"));
    // The store still answers with what the file holds.
    EXPECT_EQ(store.Load("main.txt", "bestScore", 0), 1);
    EXPECT_FALSE(store.KeyExists("main.txt", "collectibles"));
    // "added" was given twice in the failed SaveAll. Undoing just the second would leave it at 1;
    // it has to be absent, as it was before the call.
    EXPECT_FALSE(store.KeyExists("main.txt", "added"));
    EXPECT_EQ(Fresh().Load("main.txt", "bestScore", 0), 1);

    // A null function brings the real rename back, and the next save shows that the failures left
    // the store usable.
    store.SetRenameFunction(nullptr);
    ASSERT_TRUE(store.Save("main.txt", "bestScore", 3));
    EXPECT_EQ(Fresh().Load("main.txt", "bestScore", 0), 3);
}

TEST_F(SaveStoreTest, LeftoverTemporariesFromACrashAreRemovedWhenTheFolderIsFirstRead) {
    ASSERT_TRUE(SaveStore(dir_).Save("main.txt", "bestScore", 1));
    // Half a JSON object, as a write that was cut off would leave it. Loading it in place of
    // main.txt would lose the score of 1.
    WriteText(dir_ / "main.txt.saving", "{\"bestSc");
    // No test step asks for other.txt, so this one goes away only if the sweep covers the folder
    // and not just the file being read.
    WriteText(dir_ / "other.txt.saving", "");
    // The sweep goes by the store's own ending, so a file with another temporary-looking name has
    // to stay.
    WriteText(dir_ / "notes.tmp", "kept");
    SaveStore store(dir_);
    EXPECT_EQ(store.Load("main.txt", "bestScore", 0), 1);
    EXPECT_FALSE(fs::exists(dir_ / "main.txt.saving"));
    EXPECT_FALSE(fs::exists(dir_ / "other.txt.saving"));
    EXPECT_EQ(ReadText(dir_ / "notes.tmp"), "kept");
    ASSERT_TRUE(store.Save("main.txt", "bestScore", 2));
    EXPECT_EQ(Fresh().Load("main.txt", "bestScore", 0), 2);
    EXPECT_TRUE(log_.errors().empty());
    // A temporary's name is never a save file's, so a sweep can't take a save.
    EXPECT_FALSE(store.Save("main.txt.saving", "bestScore", 3));
}

TEST_F(SaveStoreTest, ASaveThatIsNoRegularFileIsLeftAloneAndNotWrittenOver) {
    fs::create_directories(dir_ / "main.txt");
    SaveStore store(dir_);
    EXPECT_EQ(store.Load("main.txt", "bestScore", 5), 5);
    ASSERT_EQ(log_.errors().size(), 1u);
    EXPECT_THAT(log_.errors().front(), HasSubstr("main.txt: is a directory"));
    // The load could not read what is there, so the save must refuse instead of replacing it.
    EXPECT_FALSE(store.Save("main.txt", "bestScore", 6));
    EXPECT_TRUE(fs::is_directory(dir_ / "main.txt"));
}

TEST_F(SaveStoreTest, ACorruptFileIsMovedAsideLoggedAndReadAsEmpty) {
    // A truncated object and an empty file fail to parse. The other three are valid JSON, but a
    // save file has to be an object with keys, so they count as corrupt as well.
    const char* contents[] = {"{\"bestScore\": 4", "", "[1, 2]", "42", "\"text\""};
    int n = 0;
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        ++n;
        log_.Clear();
        WriteText(dir_ / "main.txt", content);
        // A new store in each round, as an earlier one would still hold the values it had read.
        SaveStore store(dir_);
        // The first question makes the store read the file and set it aside. The two below ask
        // again, yet one warning in all is expected.
        EXPECT_FALSE(store.FileExists("main.txt"));
        EXPECT_FALSE(store.KeyExists("main.txt", "bestScore"));
        EXPECT_EQ(store.Load("main.txt", "bestScore", 7), 7);

        // Earlier copies are kept: each corruption gets the next free number.
        fs::path aside = dir_ / ("main.txt.corrupt-" + std::to_string(n));
        EXPECT_TRUE(fs::exists(aside));
        EXPECT_EQ(ReadText(aside), content);
        EXPECT_FALSE(fs::exists(dir_ / "main.txt"));
        // A player's file set aside is worth one warning, not an error: the game goes on.
        EXPECT_TRUE(log_.errors().empty());
        ASSERT_EQ(log_.warnings().size(), 1u);
        EXPECT_THAT(log_.warnings()[0], HasSubstr("main.txt is corrupt"));
        EXPECT_THAT(log_.warnings()[0], HasSubstr("moved it to " + aside.string()));

        // With the damaged file out of the way the name is free again, so saving works at once.
        // The next round then overwrites this file with its own damaged text.
        ASSERT_TRUE(store.Save("main.txt", "bestScore", n));
        EXPECT_EQ(Fresh().Load("main.txt", "bestScore", 0), n);
    }
}

TEST_F(SaveStoreTest, ACorruptFileThatCannotBeMovedAsideIsNeverOverwritten) {
    WriteText(dir_ / "main.txt", "{broken");
    SaveStore store(dir_);
    // The same replaceable function serves for moving a corrupt file aside, so failing it leaves
    // the damaged file in place.
    store.SetRenameFunction([](const char*, const char*) {
        errno = EACCES;
        return -1;
    });
    EXPECT_EQ(store.Load("main.txt", "bestScore", 7), 7);
    EXPECT_FALSE(store.Save("main.txt", "bestScore", 1));
    store.SetRenameFunction(nullptr);
    // A working rename is not enough: the store remembers that it could not read this file and
    // goes on refusing, since a save would destroy what is there.
    EXPECT_FALSE(store.Save("main.txt", "bestScore", 1));

    EXPECT_EQ(ReadText(dir_ / "main.txt"), "{broken");
    // One error from the load and one from each of the two refused saves.
    ASSERT_EQ(log_.errors().size(), 3u);
    EXPECT_THAT(log_.errors()[0], HasSubstr("could not be moved aside (Permission denied)"));
    EXPECT_THAT(log_.errors()[1],
                HasSubstr("not saving main.txt: the file on disk could not be read"));

    // Deleting the file on purpose clears the way.
    ASSERT_TRUE(store.DeleteFile("main.txt"));
    EXPECT_TRUE(store.Save("main.txt", "bestScore", 1));
}

TEST_F(SaveStoreTest, AnUnreadableFileIsLoggedAndNeverOverwritten) {
    // A folder where the file should be cannot be read, even by root.
    fs::create_directories(dir_ / "main.txt" / "keep");
    SaveStore store(dir_);
    EXPECT_FALSE(store.FileExists("main.txt"));
    EXPECT_EQ(store.Load("main.txt", "bestScore", 7), 7);
    EXPECT_FALSE(store.Save("main.txt", "bestScore", 1));
    EXPECT_TRUE(fs::exists(dir_ / "main.txt" / "keep"));
    // Three calls but two errors: the failed read is reported once, and the refused save adds its
    // own.
    ASSERT_EQ(log_.errors().size(), 2u);
    EXPECT_THAT(log_.errors()[0], HasSubstr((dir_ / "main.txt").string() + ": is a directory"));
}

TEST_F(SaveStoreTest, AValueOfTheWrongTypeLogsAnErrorAndYieldsTheDefault) {
    // One entry for each kind of mismatch. "big" is valid JSON but larger than the 32-bit maximum
    // of 2147483647, so it must be refused and not cut down to fit.
    WriteText(dir_ / "main.txt",
              R"({"s": "x", "i": 5, "f": 2.5, "b": true, "big": 5000000000, "n": null})");
    SaveStore store(dir_);
    EXPECT_EQ(store.Load("main.txt", "s", 7), 7);
    EXPECT_EQ(store.Load("main.txt", "i", false), false);
    EXPECT_EQ(store.Load("main.txt", "b", 1.5f), 1.5f);
    EXPECT_EQ(store.Load("main.txt", "i", std::string("d")), "d");
    // 2.5 is not truncated to 2; a fraction gives the default when an integer is asked for.
    EXPECT_EQ(store.Load("main.txt", "f", 3), 3);
    EXPECT_EQ(store.Load("main.txt", "big", 4), 4);
    EXPECT_EQ(store.Load("main.txt", "s", Language::Japanese), Language::Japanese);
    // A stored null is a value of the wrong type and not an absent key, so it logs an error too.
    EXPECT_EQ(store.Load("main.txt", "n", true), true);
    ASSERT_EQ(log_.errors().size(), 8u);
    EXPECT_EQ(
        log_.errors()[0],
        R"(save store: main.txt: "s" holds string "x", expected a 32-bit integer; using the default)");

    // The key still exists, and a whole number reads as a float.
    EXPECT_TRUE(store.KeyExists("main.txt", "s"));
    // The conversion goes one way: the integer 5 reads as 5.0f without an error, while the float
    // 2.5 above was refused as an integer.
    EXPECT_EQ(store.Load("main.txt", "i", 0.0f), 5.0f);
    EXPECT_EQ(log_.errors().size(), 8u);
}

TEST_F(SaveStoreTest, NamesThatWouldLeaveTheSaveDirectoryAreRefused) {
    SaveStore store(dir_);
    const char* names[] = {"../escape.txt", "sub/main.txt", "/tmp/main.txt", "..", ".", "",
                           "main.txt?x",    "a\\b"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        log_.Clear();
        EXPECT_FALSE(store.Save(name, "key", 1));
        EXPECT_EQ(store.Load(name, "key", 2), 2);
        EXPECT_FALSE(store.FileExists(name));
        EXPECT_FALSE(store.DeleteFile(name));
        // One error each from Save, Load, FileExists and DeleteFile, so none of them lets a bad
        // name through silently.
        ASSERT_EQ(log_.errors().size(), 4u);
        EXPECT_THAT(log_.errors()[0], HasSubstr("refusing file name"));
    }
    // "../escape.txt" taken from the save directory would land here, in its parent.
    EXPECT_FALSE(fs::exists(root_ / "escape.txt"));
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(SaveStoreTest, ValuesJsonCannotHoldAreRefused) {
    SaveStore store(dir_);
    // JSON numbers have no form for NaN or infinity, so the store has to refuse them before
    // anything is written.
    EXPECT_FALSE(store.Save("main.txt", "nan", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(store.Save("main.txt", "inf", std::numeric_limits<float>::infinity()));
    // An empty key is refused here just as an address without a key is.
    EXPECT_FALSE(store.Save("main.txt", "", 1));
    // None of these is well-formed UTF-8, which JSON text has to be.
    const char* notUtf8[] = {"\xC3(",    "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                             "\xE6\xBC", "\xFF"};
    for (const char* bytes : notUtf8) {
        EXPECT_FALSE(store.Save("main.txt", "bytes", bytes)) << bytes;
    }
    // Two floats, one empty key and six strings make nine refusals.
    EXPECT_EQ(log_.errors().size(), 9u);
    EXPECT_FALSE(store.FileExists("main.txt"));
}

TEST_F(SaveStoreTest, AMissingSaveDirectoryIsCreatedByTheFirstSave) {
    // Two levels are missing, so the first save has to create the whole chain and not just the
    // last folder. Reading before that is normal and logs nothing.
    SaveStore store(dir_ / "deeper" / "still");
    EXPECT_FALSE(store.FileExists("main.txt"));
    EXPECT_EQ(store.Load("main.txt", "bestScore", 3), 3);
    EXPECT_TRUE(log_.errors().empty());
    ASSERT_TRUE(store.Save("main.txt", "bestScore", 6));
    EXPECT_EQ(SaveStore(dir_ / "deeper" / "still").Load("main.txt", "bestScore", 0), 6);
}

TEST_F(SaveStoreTest, ASaveDirectoryThatCannotBeCreatedIsLogged) {
    // A regular file where a folder should be stops even root.
    WriteText(root_ / "blocker", "");
    SaveStore store(root_ / "blocker" / "save");
    EXPECT_FALSE(store.FileExists("main.txt"));
    EXPECT_EQ(store.Load("main.txt", "bestScore", 3), 3);
    EXPECT_FALSE(store.Save("main.txt", "bestScore", 6));
    EXPECT_FALSE(store.KeyExists("main.txt", "bestScore"));
    // Nothing can exist under a regular file, so there is nothing to delete and the call succeeds,
    // as it does for other missing files.
    EXPECT_TRUE(store.DeleteFile("main.txt"));
    // The reads and the delete stay silent; the one error comes from the save.
    ASSERT_EQ(log_.errors().size(), 1u);
    EXPECT_THAT(log_.errors()[0], HasSubstr("cannot create the save directory"));
}

TEST_F(SaveStoreTest, AReadOnlySaveDirectoryIsLogged) {
    // Saved while the folder can still be written, so there is an earlier value to fall back on.
    ASSERT_TRUE(SaveStore(dir_).Save("main.txt", "bestScore", 1));
    // Read and execute stay, so the file can still be opened; without write permission no
    // temporary can be created beside it.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only directories";
    }
    SaveStore store(dir_);
    EXPECT_FALSE(store.Save("main.txt", "bestScore", 2));
    EXPECT_EQ(store.Load("main.txt", "bestScore", 0), 1);
    ASSERT_EQ(log_.errors().size(), 1u);
    EXPECT_THAT(log_.errors()[0], HasSubstr("cannot write"));
}

TEST_F(SaveStoreTest, SetDirectoryForgetsTheOldDirectory) {
    SaveStore store(dir_);
    ASSERT_TRUE(store.Save("main.txt", "bestScore", 1));
    // The store must drop what it holds in memory, or the key from the old directory would still
    // be found. The old file stays as it was, which the last check confirms.
    store.SetDirectory(root_ / "other");
    EXPECT_FALSE(store.KeyExists("main.txt", "bestScore"));
    ASSERT_TRUE(store.Save("main.txt", "bestScore", 2));
    EXPECT_EQ(Fresh().Load("main.txt", "bestScore", 0), 1);
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid once the variable changes.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Set(name, value);
    }
    // An empty old_ means the variable was not set, and it is removed again instead of being left
    // as an empty string.
    ~ScopedEnv() { Set(name_, old_ ? old_->c_str() : nullptr); }
    // A copy would restore the variable a second time, at the end of another scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    static void Set(const char* name, const char* value) {
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    // Just the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SaveStoreDefaultDirectoryTest, FollowsTheUsersDataDirectory) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // An absolute data directory wins, a relative one is ignored in favour of the home directory,
    // and with neither variable set the result is a relative folder.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/reachling"},
        {"relative", "/home/ann", "/home/ann/.local/share/reachling"},
        {nullptr, "/home/ann", "/home/ann/.local/share/reachling"},
        {nullptr, nullptr, "reachling-save"},
    };
    for (const Case& c : cases) {
        // Both guards end with each round, so one case can't leak its variables into the next.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(SaveStore::DefaultDirectory(), fs::path(c.expected)) << c.expected;
    }
}

}  // namespace

// A browser build copies the save directory to lasting storage on each call, so a change that
// reaches the disk without a call would be lost when the tab closes.
TEST_F(SaveStoreTest, EveryChangeOnDiskIsReportedAndNothingElse) {
    // Written directly and before the observer is set, so it is not part of the count.
    WriteText(dir_ / "corrupt.txt", "{broken");
    SaveStore store(dir_);
    int changes = 0;
    store.SetChangeObserver([&] { ++changes; });

    EXPECT_EQ(store.Load("main.txt", "bestScore", 0), 0);
    EXPECT_EQ(changes, 0) << "reading a missing file";
    ASSERT_TRUE(store.Save("main.txt", "bestScore", 1));
    EXPECT_EQ(changes, 1) << "a save";
    ASSERT_TRUE(store.DeleteKey("main.txt", "bestScore"));
    EXPECT_EQ(changes, 2) << "a deleted key";
    // Loading is a read, but it moves the damaged file aside, and that alters the directory, so it
    // counts.
    EXPECT_EQ(store.Load("corrupt.txt", "bestScore", 0), 0);
    EXPECT_EQ(changes, 3) << "a corrupt file moved aside";
    ASSERT_TRUE(store.DeleteFile("main.txt"));
    EXPECT_EQ(changes, 4) << "a deleted file";

    store.SetRenameFunction([](const char*, const char*) {
        errno = EIO;
        return -1;
    });
    EXPECT_FALSE(store.Save("main.txt", "bestScore", 2));
    // The failed save leaves the directory as it was, so the count stays at 4.
    EXPECT_EQ(changes, 4) << "a failed save";
}

// Every write goes through one kept serializer: each file must still be exactly its values,
// indented by two spaces and ended by a newline, whatever was written before it.
TEST_F(SaveStoreTest, EachWriteIsItsValuesAsIndentedJsonWhateverCameBefore) {
    SaveStore store(dir_);
    ASSERT_TRUE(store.Save("main.txt", "nested", std::string("a\"b")));
    ASSERT_TRUE(store.Save("main.txt", "level", 12));
    ASSERT_TRUE(store.Save("other.txt", "flag", false));
    // The new number is shorter than the old one, and another file was written in between;
    // leftovers from either would show in the exact text below.
    ASSERT_TRUE(store.Save("main.txt", "level", 3));
    // Keys come out in sorted order, so "level" stands before "nested" although it was saved
    // later.
    EXPECT_EQ(ReadText(dir_ / "main.txt"), "{\n  \"level\": 3,\n  \"nested\": \"a\\\"b\"\n}\n");
    EXPECT_EQ(ReadText(dir_ / "other.txt"), "{\n  \"flag\": false\n}\n");
}
