#include <gtest/gtest.h>

#include "app/InputScript.h"

namespace {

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
    ASSERT_EQ(p.events.size(), 8u);
    const ScriptEvent::Kind kinds[] = {ScriptEvent::Quit,       ScriptEvent::Tilt,
                                       ScriptEvent::Tap,        ScriptEvent::Down,
                                       ScriptEvent::Up,         ScriptEvent::Background,
                                       ScriptEvent::Foreground, ScriptEvent::Screenshot};
    for (std::size_t i = 0; i < p.events.size(); ++i) {
        EXPECT_EQ(p.events[i].kind, kinds[i]) << i;
    }
    EXPECT_EQ(p.events[1].ax, -0.25);
    EXPECT_EQ(p.events[2].frame, 30);
    EXPECT_EQ(p.events[2].x, 512.0f);
    EXPECT_EQ(p.events[2].y, 384.5f);
    EXPECT_EQ(p.events[2].line, 3);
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
    };
    for (const Case& c : cases) {
        const ScriptParse p = parseInputScript(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_EQ(p.errorLine, c.line) << c.text;
        EXPECT_EQ(p.error, c.error);
        EXPECT_TRUE(p.events.empty());
    }
}

TEST(InputScript, EmptyAndCommentOnlyScriptsHaveNoEvents) {
    for (const char* text : {"", "\n\n", "# nothing\n   # at all", "\t \r\n"}) {
        const ScriptParse p = parseInputScript(text);
        EXPECT_TRUE(p.ok) << text;
        EXPECT_TRUE(p.events.empty());
    }
}

}  // namespace
