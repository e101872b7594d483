// The page's query string read as the launcher's command line.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/web/QueryFlags.h"

namespace {

using Args = std::vector<std::string>;

// args is the exact list expected, in query order, with a flag's value as an element of its own.
struct Case {
    const char* query;
    Args args;
};

// A bare name gives one argument, while a name with an equals sign gives two, even when the value
// is empty as in data=. The split comes before the decoding, so the escaped equals sign in 1%3D2
// stays inside the value. Empty pieces between ampersands give nothing.
TEST(QueryFlags, PairsAndBareNamesBecomeFlags) {
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?autoplay", {"--autoplay"}},
        {"?race=2:1&autoplay", {"--race", "2:1", "--autoplay"}},
        {"race=2:1", {"--race", "2:1"}},
        {"?&&headless&&", {"--headless"}},
        {"?screenshot=%2Fshot.png", {"--screenshot", "/shot.png"}},
        {"?replay=runs%2Fa+b.txt", {"--replay", "runs/a b.txt"}},
        {"?data=", {"--data", ""}},
        {"?frames=1%3D2", {"--frames", "1=2"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QueryFlags::toArguments(c.query), c.args) << c.query;
    }
}

// A percent sign without two hex digits after it is kept, and decoding goes on behind it: %zz
// stays while the following %41 becomes A.
TEST(QueryFlags, BrokenEscapesStayAsWritten) {
    EXPECT_EQ(QueryFlags::decode("100%"), "100%");
    EXPECT_EQ(QueryFlags::decode("%4"), "%4");
    EXPECT_EQ(QueryFlags::decode("%zz%41"), "%zzA");
}

// A name that is not listed takes its value with it: neither x nor abc may be left behind as a
// stray argument.
TEST(QueryFlags, NamesThatAreNotFlagsAreLeftOut) {
    std::vector<std::string> ignored;
    const Args args = QueryFlags::toArguments("?utm_source=x&race=1:2&fbclid=abc&autoplay",
                                              {"race", "autoplay"}, ignored);
    EXPECT_EQ(args, (Args{"--race", "1:2", "--autoplay"}));
    EXPECT_EQ(ignored, (Args{"utm_source", "fbclid"}));
}

TEST(QueryFlags, TheLaunchersHelpNamesItsFlags) {
    const Args names = QueryFlags::namesInHelp(launchHelp());
    for (const char* flag : {"help", "window", "headless", "race", "autoplay", "replay",
                             "screenshot", "frames", "data-dir"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), flag), names.end()) << flag;
    }
    // Only the dashed name counts: the placeholder N and the F1 line are no flags.
    EXPECT_EQ(QueryFlags::namesInHelp("Usage: tolvo\n  --frames N  quit\n  F1 help\n"),
              Args{"frames"});
}

// Runs the query through the real parser, so both sides must agree on the form of values: race=3:2
// is course 3, difficulty 2.
TEST(QueryFlags, TheLaunchersParserTakesThePagesFlags) {
    const LaunchParse parsed = parseLaunchOptions(
        QueryFlags::toArguments("?headless&race=3:2&autoplay&window=1024x768&frames=400"));
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_EQ(parsed.options.raceCourse, 3);
    EXPECT_EQ(parsed.options.raceDifficulty, 2);
    EXPECT_EQ(parsed.options.windowWidth, 1024);
    EXPECT_EQ(parsed.options.frames, 400);
}

}  // namespace
