/*
 * Feeds argument lists to the command line parser and checks the options or the error text that
 * come back. One case pins the defaults; the other two walk tables, one of accepted lists with a
 * check for each, one of refused lists with the exact message. Parse takes the arguments without
 * the program's name and returns a result holding both the options and an error, so nothing is
 * printed and no state passes from one case to the next.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::CommandLine;
using app::Options;
using app::RunMode;

TEST(CommandLine, DefaultsToAPortraitWindowRunningTheGame) {
    auto parsed = CommandLine::Parse({});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Options& o = parsed.options;
    EXPECT_EQ(o.mode, RunMode::Window);
    EXPECT_EQ(o.windowWidth, 450);
    EXPECT_EQ(o.windowHeight, 975);
    EXPECT_EQ(o.screenWidth, 1080);
    // The height is worked out, not stored as an option of its own: 1080 * 975 / 450 = 2340, the
    // window's aspect at the screen's width.
    EXPECT_EQ(o.screenHeight(), 2340);
    // Limits and the seed are unset here, which is not the same as zero: a seed of 0 is a value
    // that can be asked for, as the table below shows.
    EXPECT_FALSE(o.frameLimit);
    EXPECT_FALSE(o.secondsLimit);
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.scene, "Loading");
    EXPECT_FALSE(o.resetProgress);
    EXPECT_TRUE(o.tracePath.empty());
    EXPECT_TRUE(o.inputPath.empty());
    // Only that there is some default is checked, not which folder it is.
    EXPECT_FALSE(o.saveDir.empty());
    EXPECT_FALSE(o.help);
}

// An accepted argument list and the expectations for it. The check looks at the fields its
// arguments bear on and says nothing of the rest.
struct GoodCase {
    std::vector<std::string> args;
    std::function<void(const Options&)> check;
};

TEST(CommandLine, ReadsEachOption) {
    // Values may follow as the next argument or after '='. The seed rows take both ends of the
    // unsigned 64-bit range. The row that gives a screen width of 1536 alone keeps the default
    // window, so its height is 1536 * 975 / 450 = 3328.
    const std::vector<GoodCase> cases = {
        {{"--headless"}, [](const Options& o) { EXPECT_EQ(o.mode, RunMode::Headless); }},
        {{"--window"}, [](const Options& o) { EXPECT_EQ(o.mode, RunMode::Window); }},
        {{"--size", "600x800"},
         [](const Options& o) {
             EXPECT_EQ(o.windowWidth, 600);
             EXPECT_EQ(o.windowHeight, 800);
         }},
        {{"--size=390x844", "--screen-width", "1125"},
         [](const Options& o) {
             EXPECT_EQ(o.screenWidth, 1125);
             // The division doesn't come out even: 1125 * 844 / 390 is about 2434.6, which rounds
             // to 2435 rather than being cut to 2434.
             EXPECT_EQ(o.screenHeight(), 2435);  // follows the window's aspect
         }},
        {{"--screen-width=1536"}, [](const Options& o) { EXPECT_EQ(o.screenHeight(), 3328); }},
        {{"--frames", "120", "--seconds", "2.5"},
         [](const Options& o) {
             EXPECT_EQ(o.frameLimit, 120);
             EXPECT_EQ(o.secondsLimit, 2.5);
         }},
        {{"--frames", "10", "--frames", "20"},
         [](const Options& o) { EXPECT_EQ(o.frameLimit, 20); }},
        {{"--seed", "0"}, [](const Options& o) { EXPECT_EQ(o.seed, 0u); }},
        {{"--seed=18446744073709551615"}, [](const Options& o) { EXPECT_EQ(o.seed, UINT64_MAX); }},
        {{"--input", "in.txt", "--trace", "out.jsonl", "--save-dir", "saves", "--scene", "ui-demo"},
         [](const Options& o) {
             EXPECT_EQ(o.inputPath, "in.txt");
             EXPECT_EQ(o.tracePath, "out.jsonl");
             EXPECT_EQ(o.saveDir, "saves");
             EXPECT_EQ(o.scene, "ui-demo");
         }},
        {{"--screenshot", "60,120:shots/s-{frame}.png", "--screenshot", "200", "--screenshot-dir",
          "/tmp/x"},
         [](const Options& o) {
             // Repeating this option adds frames to the list, whereas a repeated --frames replaces
             // the earlier value.
             EXPECT_EQ(o.screenshotFrames, (std::vector<int64_t>{60, 120, 200}));
             // The pattern came with the first --screenshot and stays in force though the second
             // one gives none. {frame} becomes 120, and a relative pattern is placed under the
             // screenshot folder. The rows below show the default pattern, and an absolute one
             // that leaves the folder out of account.
             EXPECT_EQ(o.ScreenshotPath(120), "/tmp/x/shots/s-120.png");
         }},
        {{"--screenshot", "5"},
         [](const Options& o) { EXPECT_EQ(o.ScreenshotPath(5), "./frame-5.png"); }},
        {{"--screenshot", "5:/abs/title.png", "--screenshot-dir", "ignored"},
         [](const Options& o) { EXPECT_EQ(o.ScreenshotPath(5), "/abs/title.png"); }},
        {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"--bot", "miss,miss,perfect", "--bot-close-at", "game_over:2"},
         [](const Options& o) {
             EXPECT_EQ(o.bot, "miss,miss,perfect");
             EXPECT_EQ(o.botCloseAt, "game_over:2");
         }},
    };
    for (const auto& c : cases) {
        // The checks are lambdas shared by one loop, so this trace is what tells which argument
        // list a failure belongs to.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        auto parsed = CommandLine::Parse(c.args);
        // A refused list ends the whole test here, so no check runs on options from a failed
        // parse.
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        c.check(parsed.options);
    }
}

// A refused argument list and its message, compared as a whole and not by a prefix. A change of
// wording in the parser has to be made here too.
struct BadCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(CommandLine, RefusesBadOptionsWithOneLineSayingWhy) {
    // Messages quote the value as it was typed. Some rows refuse text that a lenient number reader
    // such as strtod would take, like 0x10 and inf. Others are fine option by option and fail only
    // together: a 1x16384 window with a screen 16384 wide needs a height of 16384 * 16384 =
    // 268435456, and frame 11 can't be shot in a run of 10 frames. Counts after ':' start at 1, so
    // store:0 is refused, and an empty item in a list is an error, also at its end.
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"-x"}, "unknown option '-x' (see --help)"},
        {{"extra"}, "unexpected argument 'extra' (see --help)"},
        {{"--frames"}, "--frames needs a value (see --help)"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--window", "--headless"}, "--window and --headless can't be used together"},
        {{"--size", "450"}, "--size expects WIDTHxHEIGHT in pixels, such as 450x975, got '450'"},
        {{"--size", "0x975"},
         "--size expects WIDTHxHEIGHT in pixels, such as 450x975, got '0x975'"},
        {{"--size", "450x975x2"},
         "--size expects WIDTHxHEIGHT in pixels, such as 450x975, got '450x975x2'"},
        {{"--screen-width", "wide"},
         "--screen-width expects a pixel width from 1 to 16384, got 'wide'"},
        {{"--frames", "0"}, "--frames expects a whole number of frames, 1 or more, got '0'"},
        {{"--frames", "12.5"}, "--frames expects a whole number of frames, 1 or more, got '12.5'"},
        {{"--seconds", "-1"}, "--seconds expects a number of seconds above 0, got '-1'"},
        {{"--seconds", "soon"}, "--seconds expects a number of seconds above 0, got 'soon'"},
        {{"--seconds", "0x10"}, "--seconds expects a number of seconds above 0, got '0x10'"},
        {{"--seconds", "inf"}, "--seconds expects a number of seconds above 0, got 'inf'"},
        {{"--size", "1x16384", "--screen-width", "16384"},
         "--screen-width 16384 gives a screen height of 268435456 at the window's aspect, past "
         "16384"},
        {{"--frames", "10", "--screenshot", "5,11:f{frame}.png"},
         "--screenshot frame 11 is past the last frame, --frames 10"},
        {{"--seed", "-3"},
         "--seed expects a whole number from 0 to 18446744073709551615, got '-3'"},
        {{"--input="}, "--input expects a path"},
        {{"--trace", ""}, "--trace expects a path"},
        {{"--scene="}, "--scene expects a scene name"},
        {{"--screenshot", "a,b"},
         "--screenshot expects FRAME[,FRAME...][:PATTERN] with frames of 1 or more, such as "
         "60,120:shot-{frame}.png, got 'a,b'"},
        {{"--screenshot", "60,"},
         "--screenshot expects FRAME[,FRAME...][:PATTERN] with frames of 1 or more, such as "
         "60,120:shot-{frame}.png, got '60,'"},
        {{"--screenshot", "60:"}, "--screenshot expects a file name pattern after ':', got '60:'"},
        {{"--screenshot", "1,2:same.png"},
         "--screenshot pattern 'same.png' needs {frame} when more than one frame is shot"},
        {{"--bot", "miss,,perfect"},
         "--bot expects perfect, great, good, miss or mixed, or a list of them, got "
         "'miss,,perfect'"},
        {{"--bot", "perfect,"},
         "--bot expects perfect, great, good, miss or mixed, or a list of them, got 'perfect,'"},
        {{"--bot-close-at", "store:0"},
         "--bot-close-at expects play, tutorial, boss, level_complete, reward, count_up, "
         "game_over, ad or store, optionally with :N, got 'store:0'"},
        {{"--bot-store", "sell"}, "--bot-store expects keep, cycle or buy, got 'sell'"},
        {{"--bot-close-at", "reward:x"},
         "--bot-close-at expects play, tutorial, boss, level_complete, reward, count_up, "
         "game_over, ad or store, optionally with :N, got 'reward:x'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        auto parsed = CommandLine::Parse(c.args);
        // This expectation doesn't stop the loop, so one run shows each message that differs.
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
