/*
 * Runs the built program as a child process and checks its exit status and, to the byte, what it
 * writes to stderr. The fixture owns a scratch folder for input files, saves and captured output.
 * A case writes its inputs there, calls Run with the arguments under test and compares the Exit it
 * gets back. Bad input or broken assets must give status 2 and a single line that starts with
 * "reachling: "; a good run gives status 0 and a silent stderr.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The built program, run as a user runs it: what reaches stderr and the exit status.
namespace {

namespace fs = std::filesystem;

// What a run left behind. The status stays at -1 if the program could not be started, a value no
// exit code can have.
struct Exit {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramErrorLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        // Ids are reused in time, so anything already there is removed first.
        dir_ = fs::temp_directory_path() / ("reachling-exit-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "folder");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Returns the full path because the expected messages repeat it. Binary mode keeps the bytes
    // as given, and the stream is closed before the path is handed out, so a child sees the whole
    // file.
    std::string Write(const std::string& name, const std::string& text) const {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Starts the program headless with the given arguments, waits for it to end and collects its
    // output. The arguments are taken by value since the common ones are inserted in front. There
    // is no time limit: a program that hangs hangs the test.
    Exit Run(std::vector<std::string> args) const {
        args.insert(args.begin(),
                    {REACHLING_PROGRAM, "--headless", "--save-dir", (dir_ / "save").string()});
        // These pointers lead into the strings of args, so they are taken after the insert, which
        // may move the strings, and args must not change until the spawn is done. The list has to
        // end in a null pointer.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        std::string out = (dir_ / "stdout").string();
        std::string err = (dir_ / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Output goes to files instead of pipes, so the child can't block on a full pipe while the
        // parent is waiting for it. O_TRUNC drops what an earlier run in the same case wrote.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        Exit exit;
        // posix_spawn returns 0 on success and an error number otherwise. pid is valid only in the
        // first case, so the wait stays inside this branch.
        if (posix_spawn(&pid, REACHLING_PROGRAM, &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A death by signal is told apart from a normal exit the way shells do it: signal 11
            // gives 139, so a crash can't pass for status 2.
            exit.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        exit.out = ReadAll(out);
        exit.err = ReadAll(err);
        return exit;
    }

    fs::path dir_;
};

TEST_F(ProgramErrorLineTest, EachBadInputEndsWithExactlyItsOneLineAndStatusTwo) {
    const std::string folder = (dir_ / "folder").string();
    const std::string script = Write("script.txt", "@1 quit\n");
    // 5 << 20 is 5242880 bytes, past the limit of 4194304 that the message names.
    const std::string bigLevel = Write("big.json", std::string(5u << 20, ' '));
    // Well-formed JSON with a known section, so it gets past the parser and is refused for having
    // no steps.
    const std::string emptyLevel = Write("empty.json", R"({"ground": {"surface": []}})");
    // It loads, but the character could not play it.
    const std::string unplayable =
        Write("unplayable.json",
              R"({"startPoint": [0, 0], "ground": {"surface": [[-5, 0], [10, 0]]},
            "steps": [{"points": [[3, 0]], "target": {"position": [5, 3]}}]})");
    // The two bytes after "jump" are unprintable. The message must show them as \x01\xFF and not
    // pass them on to the terminal.
    const std::string rawBytes = Write("raw.txt", "1.0 jump\x01\xff\n");
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // /dev/zero never comes to an end, so it has to be refused by its kind before it is read.
    // /dev/full opens normally but fails on writing with "No space left on device", which tests
    // that a failed write is noticed.
    const std::vector<Case> cases = {
        {{"--input", folder}, folder + ": is a directory"},
        {{"--input", "/dev/zero"}, "/dev/zero: is not a regular file"},
        {{"--level", "/dev/zero"}, "/dev/zero: is not a regular file"},
        {{"--level", bigLevel}, bigLevel + ": is larger than 4194304 bytes"},
        {{"--level", emptyLevel}, emptyLevel + ": steps: a level needs at least one step"},
        {{"--level", unplayable},
         unplayable + ": steps[0].target.position: (5, 3) is not on the ground surface"},
        {{"--input", rawBytes},
         rawBytes + ":1: expected an action (touch, key, focus, click or quit), got "
                    "'jump\\x01\\xFF'"},
        {{"--frames", "2", "--trace", "/dev/full"},
         "can't write the trace to '/dev/full': No space left on device"},
        {{"--input", script, "--trace", script},
         "the trace path '" + script +
             "' is the input script; writing the trace would overwrite it"},
        {{"--seconds", "0x10"}, "--seconds expects a number of seconds above 0, got '0x10'"},
        {{"--frames", "3", "--screenshot", "4"},
         "--screenshot frame 4 is past the last frame, --frames 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        Exit exit = Run(c.args);
        EXPECT_EQ(exit.status, 2);
        // Compared as a whole, so a second line or a stray warning fails the case as surely as a
        // wrong message.
        EXPECT_EQ(exit.err, "reachling: " + c.line + "\n");
        EXPECT_EQ(exit.out, "");
    }
    // One case named this script as the trace file as well. Opening it for writing would have
    // emptied it, so the refusal must come first.
    EXPECT_EQ(ReadAll(script), "@1 quit\n");
}

// Shipped data that is broken is a packaging fault: the game stops with the file's one line
// instead of playing on with defaults. Each case breaks one file of a copy of the assets.
TEST_F(ProgramErrorLineTest, ABrokenShippedAssetStopsTheGameWithItsOneLine) {
    struct Case {
        std::string file;  // under the assets folder
        std::string text;
        std::string line;                    // after the file's path
        std::vector<std::string> play = {};  // what to play, when not the game itself
    };
    const std::string cutFont = (dir_ / "cut.ttf").string();
    {
        // The first 3000 bytes keep the font's table directory, which sits at the start of the
        // file, but not all the tables it points to. The font is recognised as one and then found
        // to be cut short.
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        std::string head(3000, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        Write("cut.ttf", head);
    }
    // The expected path in front of each line is put together in the loop, since the copy's folder
    // isn't part of the table. The last case also names a level and a character to play, so that
    // the tank's skeleton is put to use.
    const std::vector<Case> cases = {
        {"settings/level_settings.json", R"({"tutorialLevel": "tutorial.json", "bossTest": 3})",
         "bossTest: expected a template name (string), got number 3"},
        {"skeletons/finish_flag.json", R"({"bones": []})",
         "bones: a skeleton needs at least one bone"},
        {"textures/sky.json", R"({"kind": "gradient", "width": 0})",
         "width: expected a value from 1 to 2048, got 0"},
        {"fonts/DejaVuSans.json", R"({"file": ")" + cutFont + R"("})",
         "the GPOS table runs past the end of the file"},
        {"characters/tank.json", R"({"behaviour": "Tank", "values": {"idle": "Idle"}})",
         "values.skeleton: missing"},
        {"skeletons/tank.json",
         R"({"bones": [{"name": "root"}], "slots": [{"name": "hull", "bone": "chassis"}]})",
         "slots[0].bone: no bone named \"chassis\"",
         {"--level", "levels/level_01.json", "--character", "Tank"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path assets = dir_ / "assets";
        // The copy is made anew for each case. Otherwise the file broken by the case before would
        // still be broken and could be reported first.
        fs::remove_all(assets);
        fs::copy(REACHLING_ASSETS_DIR, assets, fs::copy_options::recursive);
        std::ofstream(assets / c.file, std::ios::binary | std::ios::trunc) << c.text;
        // The frame limit bounds a run that wrongly accepts the broken file: it ends by itself and
        // fails on the status instead of playing on.
        std::vector<std::string> args = {"--assets", assets.string(), "--frames", "600"};
        // rfind with position 0 looks for a match at the very start, so it serves as a "starts
        // with" test. Other arguments pass through unchanged.
        for (const std::string& arg : c.play) {
            // Level files are given as paths; take the copy's.
            args.push_back(arg.rfind("levels/", 0) == 0 ? (assets / arg).string() : arg);
        }
        Exit exit = Run(args);
        EXPECT_EQ(exit.status, 2);
        EXPECT_EQ(exit.err, "reachling: " + (assets / c.file).string() + ": " + c.line + "\n");
    }
}

TEST_F(ProgramErrorLineTest, AGoodRunSaysNothingOnStderr) {
    // The counterpart to the cases above: without it, a program that failed on any input with a
    // line of its own would go unnoticed here.
    Exit exit = Run({"--frames", "3"});
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(exit.err, "");
}

}  // namespace
