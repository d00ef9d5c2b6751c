/*
 * Parses input scripts from text and checks the events that come out, or the one-line error that
 * names the file, the line and what was expected there. A script has one event per line, led by a
 * time in seconds or by '@' and a frame number. Parse works on text in memory and is told the name
 * to use in errors, while Load takes a path. Both return something that tests false on failure and
 * put the reason in the string passed to them.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

namespace {

using app::InputScript;
using app::ScriptEvent;
using engine::Key;
using engine::TouchEventType;

TEST(InputScript, ReadsEveryActionWithItsTimeOrFrame) {
    // The script mixes times and frames, and its order holds at 60 frames a second: 1.30 is frame
    // 78, before @120, and 3.00 is frame 180, after @121.
    const char* text =
        "# a tap, a key press and a store visit\n"
        "\n"
        "0.50 touch start 225 500\n"
        "0.60   touch move 230.5 510   # dragging\n"
        "1.20 touch up\n"
        "1.30 touch up 10 20\n"
        "@120 key down up\n"
        "@121 key up space\n"
        "3.00 focus lost\n"
        "3.50 focus gained\n"
        "4.00 click Canvas/Store UI/PlayButton  \n"
        "5 quit\n";
    std::string error;
    auto script = InputScript::Parse(text, "tap.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    // Twelve lines give ten events, as the comment and the blank line yield none. This has to stop
    // the test on a mismatch because the lines below index up to e[9].
    ASSERT_EQ(e.size(), 10u);

    // Lines are counted from 1 with comments and blank lines included, so that errors point at the
    // place an editor shows.
    EXPECT_EQ(e[0].line, 3);
    // An event has either a frame or a time. An unset frame marks this one as timed.
    EXPECT_FALSE(e[0].frame);
    EXPECT_DOUBLE_EQ(e[0].seconds, 0.5);
    EXPECT_EQ(e[0].action, ScriptEvent::Action::Touch);
    EXPECT_EQ(e[0].touch, TouchEventType::TouchStart);
    EXPECT_EQ(e[0].position, engine::Vector2(225, 500));

    EXPECT_EQ(e[1].touch, TouchEventType::TouchMove);
    EXPECT_EQ(e[1].position, engine::Vector2(230.5f, 510));
    EXPECT_EQ(e[2].touch, TouchEventType::TouchUp);
    // A touch may end without coordinates, which leaves the position unset rather than at 0, 0.
    // The next event gives them.
    EXPECT_FALSE(e[2].position);
    EXPECT_EQ(e[3].position, engine::Vector2(10, 20));

    EXPECT_EQ(e[4].frame, 120);
    EXPECT_EQ(e[4].action, ScriptEvent::Action::Key);
    EXPECT_EQ(e[4].key, Key::UpArrow);
    EXPECT_TRUE(e[4].keyDown);
    EXPECT_EQ(e[5].key, Key::Space);
    EXPECT_FALSE(e[5].keyDown);

    EXPECT_EQ(e[6].action, ScriptEvent::Action::Focus);
    EXPECT_FALSE(e[6].focused);
    EXPECT_TRUE(e[7].focused);

    EXPECT_EQ(e[8].action, ScriptEvent::Action::Click);
    // A UI path may contain spaces, so it takes the rest of the line, less the blanks at its end.
    EXPECT_EQ(e[8].path, "Canvas/Store UI/PlayButton");

    EXPECT_EQ(e[9].action, ScriptEvent::Action::Quit);
    EXPECT_EQ(e[9].line, 12);
    EXPECT_DOUBLE_EQ(e[9].seconds, 5);
}

TEST(InputScript, RefusesABadLineNamingFileLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Numbers are held to a range as well as to a form: 1e300 is a valid double but past the 1e9
    // seconds allowed, and -1e39 would not even fit a float coordinate. A touch up takes two
    // coordinates or none, so a single one is refused. Unprintable bytes are shown as escapes such
    // as \x7F. Times are turned into frames before they are compared: 1.0 is frame 60, so @59
    // after it is too early, and so is 1.0 after @61.
    const std::vector<Case> cases = {
        {"soon touch up",
         "s.txt:1: expected a time in seconds (such as 1.25, at most 1e9) or a frame (such as "
         "@75), got 'soon'"},
        {"-1 quit",
         "s.txt:1: expected a time in seconds (such as 1.25, at most 1e9) or a frame (such as "
         "@75), got '-1'"},
        {"1e300 quit",
         "s.txt:1: expected a time in seconds (such as 1.25, at most 1e9) or a frame (such as "
         "@75), got '1e300'"},
        {"1.0 touch start 1e300 5",
         "s.txt:1: expected X and Y within 1000000 pixels, got '1e300' '5'"},
        {"1.0 touch move 5 -1e39",
         "s.txt:1: expected X and Y within 1000000 pixels, got '5' '-1e39'"},
        {"@0 quit", "s.txt:1: expected a frame number of 1 or more after '@', got '@0'"},
        {"@x quit", "s.txt:1: expected a frame number of 1 or more after '@', got '@x'"},
        {"1\x7F\x01 quit",
         "s.txt:1: expected a time in seconds (such as 1.25, at most 1e9) or a frame (such as "
         "@75), got '1\\x7F\\x01'"},
        {"# fine\n1.0",
         "s.txt:2: expected an action (touch, key, focus, click or quit) after '1.0'"},
        {"1.0 jump", "s.txt:1: expected an action (touch, key, focus, click or quit), got 'jump'"},
        {"1.0 touch down 1 2", "s.txt:1: expected start, move or up after 'touch', got 'down'"},
        {"1.0 touch start 100",
         "s.txt:1: expected 'touch start X Y' with X and Y in screen pixels"},
        {"1.0 touch move a b", "s.txt:1: expected 'touch move X Y' with X and Y in screen pixels"},
        {"1.0 touch up 5", "s.txt:1: expected 'touch up X Y' with X and Y in screen pixels"},
        {"1.0 touch start 1 2 3", "s.txt:1: unexpected '3' after the touch action"},
        {"1.0 key press up", "s.txt:1: expected down or up after 'key', got 'press'"},
        {"1.0 key down q",
         "s.txt:1: expected a key (up, down, left, right, space, escape or enter), got 'q'"},
        {"1.0 key down",
         "s.txt:1: expected a key (up, down, left, right, space, escape or enter), got ''"},
        {"1.0 focus away", "s.txt:1: expected lost or gained after 'focus', got 'away'"},
        {"1.0 click   # nothing",
         "s.txt:1: expected a UI path after 'click', such as Canvas/StoreUI/PlayButton"},
        {"1.0 quit now", "s.txt:1: unexpected 'now' after the quit action"},
        {"2.0 quit\n1.0 quit",
         "s.txt:2: time 1.0 (frame @60) comes before the previous event's 2.0 (frame @120)"},
        {"@5 quit\n@4 quit", "s.txt:2: frame @4 comes before the previous event's @5"},
        // Frame and time lines are ordered against each other, at 60 frames a second.
        {"@5 quit\n1.0 focus lost\n@59 quit",
         "s.txt:3: frame @59 comes before the previous event's 1.0 (frame @60)"},
        {"@61 quit\n1.0 quit",
         "s.txt:2: time 1.0 (frame @60) comes before the previous event's @61"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh string for each case, so a message left by the one before can't satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScript, UnreadableFileSaysWhichAndWhy) {
    std::string error;
    // The file is never opened, so the message has no line number after the path. It ends in the
    // system's own text for a missing file.
    EXPECT_FALSE(InputScript::Load("/no/such/dir/script.txt", error));
    EXPECT_EQ(error, "/no/such/dir/script.txt: cannot open: No such file or directory");
}

}  // namespace
