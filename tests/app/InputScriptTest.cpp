/*
 * Fixes the grammar of the input scripts and the exact wording of their errors. Each test hands
 * literal text to parseInputScript and inspects the returned ScriptParse: its ok flag, then either
 * the events or the error. Tests of good scripts assert success and the event count before they
 * index the events. Tests of bad ones walk a table with non-fatal checks, so one failing case does
 * not hide the next.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"

namespace {

// The script is deliberately out of order: quit is written last but belongs to frame 0, so it must
// come out first. The two events of frame 30 must keep their written order, tap before down.
TEST(InputScript, ReadsEveryEventInFrameOrder) {
    const ScriptParse p = parseInputScript(
        "# a run\n"
        "\n"
        "30 tap 512 384.5   # the play button\n"
        "10 tilt -0.25\r\n"
        "30 down 1 2\n"
        "31 up -1e1 2\n"
        "40 background\n"
        "50 foreground\n"
        "60 screenshot shots/menu.png\n"
        "0 quit\n");
    ASSERT_TRUE(p.ok) << p.error;
    // Fatal on purpose, since the checks below index up to events[7]. The comment line and the
    // blank line add no events, which leaves eight of the ten lines.
    ASSERT_EQ(p.events.size(), 8u);
    const ScriptEvent::Kind kinds[] = {ScriptEvent::Quit,       ScriptEvent::Tilt,
                                       ScriptEvent::Tap,        ScriptEvent::Down,
                                       ScriptEvent::Up,         ScriptEvent::Background,
                                       ScriptEvent::Foreground, ScriptEvent::Screenshot};
    for (std::size_t i = 0; i < p.events.size(); ++i) {
        EXPECT_EQ(p.events[i].kind, kinds[i]) << i;
    }
    // This line of the script ends in a carriage return and a line feed, so the return must not
    // become part of the number.
    EXPECT_EQ(p.events[1].ax, -0.25);
    EXPECT_EQ(p.events[2].frame, 30);
    EXPECT_EQ(p.events[2].x, 512.0f);
    EXPECT_EQ(p.events[2].y, 384.5f);
    EXPECT_EQ(p.events[2].line, 3);
    // Exponents are accepted: -1e1 is -10.
    EXPECT_EQ(p.events[4].x, -10.0f);
    EXPECT_EQ(p.events[7].file, "shots/menu.png");
}

TEST(InputScript, MalformedLineIsAnErrorNamingIt) {
    struct Case {
        const char* text;
        int line;
        const char* error;
    };
    const Case cases[] = {
        {"0 tap 1 2\nx tap 1 2\n", 2, "line 2: expected a frame number, found \"x\""},
        {"-1 quit\n", 1, "line 1: expected a frame number, found \"-1\""},
        {"\n\n5\n", 3, "line 3: missing event after frame 5"},
        {"5 jump\n", 1, "line 1: unknown event \"jump\""},
        {"5 tap 1\n", 1, "line 1: tap takes 2 value(s), found 1"},
        {"5 tap 1 2 3\n", 1, "line 1: tap takes 2 value(s), found 3"},
        {"5 down 1 y\n", 1, "line 1: down needs two numbers X Y"},
        {"5 up nan 1\n", 1, "line 1: up needs two numbers X Y"},
        {"5 tilt\n", 1, "line 1: tilt takes 1 value(s), found 0"},
        {"5 tilt 0.1x\n", 1, "line 1: tilt needs a number AX"},
        {"5 tilt inf\n", 1, "line 1: tilt needs a number AX"},
        {"5 quit now\n", 1, "line 1: quit takes 0 value(s), found 1"},
        {"5 screenshot\n", 1, "line 1: screenshot takes 1 value(s), found 0"},
        {"99999999999999999999 quit\n", 1,
         "line 1: expected a frame number, found \"99999999999999999999\""},
        // Terminal escapes in a bad token are shown, not sent to the terminal.
        {"5 \x1b]0;owned\a\n", 1, "line 1: unknown event \"\\x1b]0;owned\\x07\""},
        {"\x1b[2J quit\n", 1, "line 1: expected a frame number, found \"\\x1b[2J\""},
        {"5 tap 1 \x7f\x01\n", 1, "line 1: tap needs two numbers X Y"},
        // C1: CSI as UTF-8 and as a lone byte; the n with tilde stays.
        {"5 ja\xc3\xb1\xc2\x9b quit\n", 1, "line 1: unknown event \"ja\xc3\xb1\\xc2\\x9b\""},
        {"5 ja\xc3\xb1\x9b quit\n", 1, "line 1: unknown event \"ja\xc3\xb1\\x9b\""},
    };
    for (const Case& c : cases) {
        const ScriptParse p = parseInputScript(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_EQ(p.errorLine, c.line) << c.text;
        EXPECT_EQ(p.error, c.error);
        EXPECT_TRUE(p.events.empty());
    }
}

// The lines are already in frame order, so the index of an event is its line number less one.
TEST(InputScript, ReadsDeviceEvents) {
    const ScriptParse p = parseInputScript(
        "1 key Left down\n"
        "2 key Keypad Enter up\n"
        "3 press ,\n"
        "4 button dpup down\n"
        "5 stick -0.75\n"
        "6 motion 0 9.8 -0.5\n"
        "7 type Ana  María\n");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.events.size(), 7u);
    const ScriptEvent* e = p.events.data();
    EXPECT_EQ(e[0].kind, ScriptEvent::Key);
    EXPECT_EQ(e[0].name, "Left");
    EXPECT_TRUE(e[0].pressed);
    // key down leaves release unset, while press below sets both pressed and release: one event
    // stands for the full stroke.
    EXPECT_FALSE(e[0].release);
    // The last word is the state and all the words before it form the name, so a key name may
    // contain spaces.
    EXPECT_EQ(e[1].name, "Keypad Enter");
    EXPECT_FALSE(e[1].pressed);
    EXPECT_EQ(e[2].kind, ScriptEvent::Key);
    EXPECT_EQ(e[2].name, ",");
    EXPECT_TRUE(e[2].pressed);
    EXPECT_TRUE(e[2].release);
    EXPECT_EQ(e[3].kind, ScriptEvent::Button);
    EXPECT_EQ(e[3].name, "dpup");
    EXPECT_EQ(e[4].kind, ScriptEvent::Stick);
    EXPECT_EQ(e[4].ax, -0.75);
    EXPECT_EQ(e[5].kind, ScriptEvent::Motion);
    // 9.8 has no exact binary form, so this equality holds only if the value is kept in double
    // precision; a float would differ.
    EXPECT_EQ(e[5].ay, 9.8);
    EXPECT_EQ(e[5].az, -0.5);
    EXPECT_EQ(e[6].kind, ScriptEvent::Type);
    EXPECT_EQ(e[6].name, "Ana María");  // words joined by one space
}

// Names are matched by case: Left is accepted above, left is refused here. A stick value that is a
// number but out of range, such as 1.5, has a different message from one that is no number at all.
TEST(InputScript, MalformedDeviceEventsAreErrors) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 key Left\n", "line 1: key needs a name and down or up"},
        {"1 key Left sideways\n", "line 1: key ends with down or up, found \"sideways\""},
        {"1 key left down\n", "line 1: unknown key \"left\""},
        {"1 key X down\n", "line 1: unknown key \"X\""},
        {"1 press\n", "line 1: press needs a key name"},
        {"1 button A down\n", "line 1: unknown gamepad button \"A\""},
        {"1 button guide down\n", "line 1: unknown gamepad button \"guide\""},
        {"1 stick\n", "line 1: stick takes 1 value(s), found 0"},
        {"1 stick 1.5\n", "line 1: stick needs a number from -1 to 1"},
        {"1 stick left\n", "line 1: stick needs numbers"},
        {"1 motion 0 9.8\n", "line 1: motion takes 3 value(s), found 2"},
        {"1 motion 0 nan 0\n", "line 1: motion needs numbers"},
        {"1 type\n", "line 1: type needs a text"},
    };
    for (const Case& c : cases) {
        const ScriptParse p = parseInputScript(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_EQ(p.error, c.error);
    }
}

// A script without events is a success, not an error. The texts cover an empty string, bare line
// ends, an indented comment and a line of nothing but white space.
TEST(InputScript, EmptyAndCommentOnlyScriptsHaveNoEvents) {
    for (const char* text : {"", "\n\n", "# nothing\n   # at all", "\t \r\n"}) {
        const ScriptParse p = parseInputScript(text);
        EXPECT_TRUE(p.ok) << text;
        EXPECT_TRUE(p.events.empty());
    }
}

}  // namespace
