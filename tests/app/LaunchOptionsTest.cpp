/*
 * Fixes how the command line becomes LaunchOptions, down to the exact error texts. The tests go
 * through parse, which passes the arguments to parseLaunchOptions, and look at ok before the
 * options or the error. Accepted flags, defaults, size limits and refused combinations each have a
 * test. The last test compares the help text with the key and button tables, so that the two
 * cannot drift apart.
 */
#include <gtest/gtest.h>

#include "app/LaunchOptions.h"
#include "platform/sdl/KeyMap.h"

namespace {

// Takes the vector by value so that a test can write its arguments as a braced list. The list
// holds flags only, without the program's name in front.
LaunchParse parse(std::vector<std::string> args) { return parseLaunchOptions(args); }

// A value may follow its flag as the next argument or after an equals sign, and the calls mix both
// forms. The flags are spread over several calls because some refuse each other, as --replay does
// with --record and --input.
TEST(LaunchOptions, ReadsEveryFlagInBothSpellings) {
    const LaunchParse p = parse({"--window", "800x600", "--fullscreen", "--data-dir=/d",
                                 "--assets", "/a", "--headless", "--frames=400", "--screenshot",
                                 "out.png", "--input", "in.txt", "--log-events", "--race",
                                 "7:2:kids"});
    ASSERT_TRUE(p.ok) << p.error;
    const LaunchOptions& o = p.options;
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.assetDir, "/a");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 400);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_TRUE(o.logEvents);
    EXPECT_TRUE(o.race);
    EXPECT_EQ(o.raceCourse, 7);
    EXPECT_EQ(o.raceDifficulty, 2);
    EXPECT_TRUE(o.raceKids);
    const LaunchParse recorded = parse({"--record", "run.replay", "--tilt-sensitivity=0.5"});
    ASSERT_TRUE(recorded.ok) << recorded.error;
    EXPECT_EQ(recorded.options.recordFile, "run.replay");
    EXPECT_EQ(recorded.options.tiltSensitivity, 0.5);
    // A replay may still choose how it is shown and when it ends: these flags are accepted beside
    // it, whereas --window, --race, --input and --record are refused in the table below.
    const LaunchParse replayed = parse({"--replay=run.replay", "--headless", "--fullscreen",
                                        "--frames", "9", "--screenshot", "x.png"});
    ASSERT_TRUE(replayed.ok) << replayed.error;
    EXPECT_EQ(replayed.options.replayFile, "run.replay");
    const LaunchParse autoplay = parse({"--race=0:1", "--autoplay"});
    ASSERT_TRUE(autoplay.ok) << autoplay.error;
    EXPECT_TRUE(autoplay.options.autoplay);
    // Without the third part, as in 0:1, the race is not a kids' one.
    EXPECT_FALSE(autoplay.options.raceKids);
}

// The defaults for frames and window width are values that the flags refuse (a negative count, a
// side of 0), so an option left out can be told from one that was given.
TEST(LaunchOptions, DefaultsRunAWindowUntilQuit) {
    const LaunchParse p = parse({});
    ASSERT_TRUE(p.ok);
    EXPECT_FALSE(p.options.headless);
    EXPECT_EQ(p.options.frames, -1);
    EXPECT_EQ(p.options.windowWidth, 0);
    EXPECT_FALSE(p.options.race);
    EXPECT_EQ(p.options.tiltSensitivity, 1.0);
    EXPECT_EQ(p.options.recordFile, "");
    EXPECT_EQ(p.options.replayFile, "");
}

// The area limit counts pixels, not shape, and includes its own value: 8192x4050 and 7680x4320
// both come to 33,177,600. That also lets the upright 4320x7680 through, while 64x64 is the
// smallest size taken.
TEST(LaunchOptions, WindowsAsLargeAsTheLargestDisplaysAreTaken) {
    for (const char* size : {"64x64", "7680x4320", "4320x7680", "8192x4050"}) {
        const LaunchParse p = parse({"--window", size});
        EXPECT_TRUE(p.ok) << size << ": " << p.error;
    }
}

// Messages are compared whole, so a change of wording or of a limit in the parser has to be
// repeated here.
TEST(LaunchOptions, RejectsWithOneLineNamingTheFlag) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An empty value after the equals sign counts as a missing one. Numbers must use up the whole
    // text, so 12x and 1x fail. 8192x8192 has allowed sides but 67,108,864 pixels, twice the area
    // limit and more. In the last case --window stands before --replay, and the message still
    // leads with --replay, so the order of the flags does not matter.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag --bogus (see --help)"},
        {{"-x"}, "unknown flag -x (see --help)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames="}, "--frames needs a value"},
        {{"--frames", "-3"}, "bad value for --frames: -3 (expected a whole number)"},
        {{"--frames", "12x"}, "bad value for --frames: 12x (expected a whole number)"},
        {{"--window", "800"}, "bad value for --window: 800 (expected WxH, 64 to 8192 a side and at most 7680x4320 in all)"},
        {{"--window", "0x600"}, "bad value for --window: 0x600 (expected WxH, 64 to 8192 a side and at most 7680x4320 in all)"},
        {{"--window", "800x99999"}, "bad value for --window: 800x99999 (expected WxH, 64 to 8192 a side and at most 7680x4320 in all)"},
        {{"--window", "16384x16384"}, "bad value for --window: 16384x16384 (expected WxH, 64 to 8192 a side and at most 7680x4320 in all)"},
        {{"--window", "8192x8192"}, "bad value for --window: 8192x8192 (expected WxH, 64 to 8192 a side and at most 7680x4320 in all)"},
        {{"--race", "8:0"}, "bad value for --race: 8:0 (expected C:D or C:D:kids, course 0-7, difficulty 0-2)"},
        {{"--race", "1:3"}, "bad value for --race: 1:3 (expected C:D or C:D:kids, course 0-7, difficulty 0-2)"},
        {{"--race", "1:1:adults"}, "bad value for --race: 1:1:adults (expected C:D or C:D:kids, course 0-7, difficulty 0-2)"},
        {{"--race", "1"}, "bad value for --race: 1 (expected C:D or C:D:kids, course 0-7, difficulty 0-2)"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--autoplay"}, "--autoplay needs --race C:D[:kids]"},
        {{"--race", "0:0", "--autoplay", "--input", "f"}, "--autoplay cannot be combined with --input"},
        {{"--tilt-sensitivity", "0"}, "bad value for --tilt-sensitivity: 0 (expected a number from 0.1 to 5)"},
        {{"--tilt-sensitivity", "6"}, "bad value for --tilt-sensitivity: 6 (expected a number from 0.1 to 5)"},
        {{"--tilt-sensitivity", "1x"}, "bad value for --tilt-sensitivity: 1x (expected a number from 0.1 to 5)"},
        {{"--tilt-sensitivity", "nan"}, "bad value for --tilt-sensitivity: nan (expected a number from 0.1 to 5)"},
        {{"--record"}, "--record needs a value"},
        {{"--replay", "r", "--input", "f"}, "--replay cannot be combined with --input (the replay starts as its recording did)"},
        {{"--replay", "r", "--race", "0:0"}, "--replay cannot be combined with --race (the replay starts as its recording did)"},
        {{"--replay", "r", "--record", "s"}, "--replay cannot be combined with --record (the replay starts as its recording did)"},
        {{"--window", "640x480", "--replay", "r"}, "--replay cannot be combined with --window (the replay starts as its recording did)"},
    };
    for (const Case& c : cases) {
        const LaunchParse p = parse(c.args);
        // The first argument labels a failure, so each case needs at least one.
        EXPECT_FALSE(p.ok) << c.args[0];
        EXPECT_EQ(p.error, c.error);
        // Keeps the one-line rule even if someone puts a line break into both the parser's message
        // and the table.
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

// The words are searched as plain substrings, so this shows that each one occurs somewhere in the
// help, not that it is explained. The lower-case entries such as tap X Y are the events of the
// input scripts.
TEST(LaunchOptions, HelpListsEveryFlagAndKey) {
    const std::string help = launchHelp();
    for (const char* word : {"--help", "--version", "--window", "--fullscreen", "--data-dir",
                             "--assets", "--headless", "--frames", "--screenshot", "--input",
                             "--log-events", "--race", "--autoplay", "--record", "--replay",
                             "--tilt-sensitivity", "tap X Y", "tilt AX", "screenshot FILE",
                             "key NAME", "button NAME", "stick X", "motion X Y Z", "type TEXT"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    // Every key and gamepad button that does something, by the name scripts use.
    for (const KeyBinding& key : keyBindings()) {
        EXPECT_NE(help.find(key.name), std::string::npos) << key.name;
    }
    for (const ButtonBinding& button : buttonBindings()) {
        EXPECT_NE(help.find(button.name), std::string::npos) << button.name;
    }
}

}  // namespace
