/*
 * Checks the replay text format in both directions, with strings in memory and no files.
 * parseReplay() turns a text into a start state and a list of EngineInput entries, while
 * replayHeader() and replayLine() produce such a text, and one test sends entries through both and
 * compares each field. The remaining tests feed in texts that must be refused and compare the
 * exact message, its line number and the empty entry list. The order they hold the format to is
 * version line, window line, an optional race line before the first frame, then frames numbered
 * from 0 with the other entries between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/ReplayFile.h"

namespace {

// The shortest text that parses: a version line and a window line, with no race and no frames.
const char* const kHead = "tolvo-replay 1\nwindow 1024 768\n";

// The text mixes in what the reader has to tolerate: a comment line, a comment after values, a
// blank line and a Windows line ending.
TEST(ReplayFile, ReadsTheStartAndEveryEntryInOrder) {
    const ReplayParse p = parseReplay(
        "tolvo-replay 1\n"
        "# recorded by hand\n"
        "window 800 600\r\n"
        "race 7 2 kids\n"
        "hold 0 0 -1\n"
        "frame 0 0.0166666675 16667\n"
        "down 10.5 -3   # a touch\n"
        "\n"
        "up 10.5 -3\n"
        "tilt -0.25 0.5 -1\n"
        "frame 1 0.02 36667\n"
        "release\n"
        "background\n"
        "frame 2 0 36667\n"
        "foreground\n");
    ASSERT_TRUE(p.ok) << p.error;
    const Replay& r = p.replay;
    EXPECT_EQ(r.start.width, 800);
    EXPECT_EQ(r.start.height, 600);
    EXPECT_TRUE(r.start.race);
    EXPECT_EQ(r.start.course, 7);
    EXPECT_EQ(r.start.difficulty, 2);
    EXPECT_TRUE(r.start.kids);
    // Counts the frame lines, not the entries, of which there are ten.
    EXPECT_EQ(r.frames, 3);
    // The window and race lines do not appear here; they go into start. The kinds stand in the
    // order of their lines, because the order of touches and frames is part of the recording.
    const EngineInput::Kind kinds[] = {
        EngineInput::HoldTilt,   EngineInput::Frame,       EngineInput::TouchBegan,
        EngineInput::TouchEnded, EngineInput::Tilt,        EngineInput::Frame,
        EngineInput::ReleaseTilt, EngineInput::Background, EngineInput::Frame,
        EngineInput::Foreground};
    // Has to be fatal: with more entries than kinds the loop below would read past the end of the
    // array.
    ASSERT_EQ(r.entries.size(), std::size(kinds));
    for (std::size_t i = 0; i < r.entries.size(); ++i) {
        EXPECT_EQ(r.entries[i].kind, kinds[i]) << i;
    }
    EXPECT_EQ(r.entries[0].reading.z, -1.0);
    EXPECT_EQ(r.entries[1].clock, 16667);
    // Exact equality is meant. Nine significant digits are enough to name a float uniquely, so
    // 0.0166666675 must read back as the very value of 1.0f / 60.0f.
    EXPECT_EQ(r.entries[1].dt, 1.0f / 60.0f);
    EXPECT_EQ(r.entries[2].point.x, 10.5f);
    EXPECT_EQ(r.entries[2].point.y, -3.0f);
    EXPECT_EQ(r.entries[4].reading.x, -0.25);
    EXPECT_EQ(r.entries[5].frame, 1);
    EXPECT_EQ(r.entries[5].dt, 0.02f);
    // A frame with no elapsed time is valid, and its clock may repeat the last reading: both frame
    // 1 and frame 2 have 36667.
    EXPECT_EQ(r.entries[8].dt, 0.0f);
}

TEST(ReplayFile, WrittenLinesReadBackExactly) {
    std::vector<EngineInput> written;
    EngineInput e;
    e.kind = EngineInput::HoldTilt;
    // Values that a short decimal form would change. 0.1 + 0.2 is 0.30000000000000004 as a double,
    // and the last one is the nearest double to -1 on the side of zero, so each needs up to 17
    // digits.
    e.reading = Acceleration{0.1 + 0.2, -1.0 / 3.0, std::nextafter(-1.0, 0.0)};
    written.push_back(e);
    e = EngineInput();
    e.kind = EngineInput::Frame;
    e.frame = 0;
    e.dt = 0.0166671f;
    // Too large for 32 bits, so a clock narrowed to int on the way out or in would show.
    e.clock = 123456789012LL;
    written.push_back(e);
    e = EngineInput();
    e.kind = EngineInput::TouchBegan;
    e.point = Point(1.0f / 3.0f, 767.99994f);
    written.push_back(e);
    // Keeps the point of the touch above on purpose; the other kinds start from a fresh
    // EngineInput.
    e.kind = EngineInput::TouchEnded;
    written.push_back(e);
    e = EngineInput();
    e.kind = EngineInput::Tilt;
    // 5e-324 is the smallest double above zero. Some number readers report such values as out of
    // range, yet they have to be accepted, while 1e999, which is too large, is refused in the
    // malformed cases.
    e.reading = Acceleration{1e-300, 0, 5e-324};
    written.push_back(e);
    for (EngineInput::Kind kind :
         {EngineInput::ReleaseTilt, EngineInput::Background, EngineInput::Foreground}) {
        // The reset matters because all fields are compared later. A value left over from an
        // earlier entry is not written for these kinds and would come back as the default.
        e = EngineInput();
        e.kind = kind;
        written.push_back(e);
    }

    ReplayStart start;
    start.width = 1024;
    start.height = 600;
    start.race = true;
    start.course = 3;
    start.difficulty = 1;
    std::string text = replayHeader(start);
    for (const EngineInput& entry : written) {
        text += replayLine(entry);
    }
    const ReplayParse p = parseReplay(text);
    ASSERT_TRUE(p.ok) << p.error << "\n" << text;
    EXPECT_EQ(p.replay.start.width, 1024);
    EXPECT_EQ(p.replay.start.course, 3);
    EXPECT_FALSE(p.replay.start.kids);
    ASSERT_EQ(p.replay.entries.size(), written.size());
    // Fields that a kind does not write are compared too, so the reader must leave them at their
    // defaults and not carry them over from the line before.
    for (std::size_t i = 0; i < written.size(); ++i) {
        const EngineInput& a = written[i];
        const EngineInput& b = p.replay.entries[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.point.x, b.point.x) << i;
        EXPECT_EQ(a.point.y, b.point.y) << i;
        EXPECT_EQ(a.reading.x, b.reading.x) << i;
        EXPECT_EQ(a.reading.y, b.reading.y) << i;
        EXPECT_EQ(a.reading.z, b.reading.z) << i;
        EXPECT_EQ(a.dt, b.dt) << i;
        EXPECT_EQ(a.clock, b.clock) << i;
        EXPECT_EQ(a.frame, b.frame) << i;
    }
    // No race line when the session started at the intro.
    EXPECT_EQ(replayHeader(ReplayStart{640, 480}), "tolvo-replay 1\nwindow 640 480\n");
}

TEST(ReplayFile, OtherVersionsAndOtherFilesAreRefused) {
    struct Case {
        const char* text;
        const char* error;
    };
    const char* notReplay = "line 1: not a replay (expected \"tolvo-replay 1\")";
    // A well-formed number other than 1 gets its own message, so that a replay of another version
    // can be told from a file of another kind. Its remaining lines are not judged.
    const Case cases[] = {
        {"", notReplay},
        {"\n", notReplay},
        {"# tolvo-replay 1\n", notReplay},
        {"tolvo-replay\nwindow 64 64\n", notReplay},
        {"tolvo-replay one\n", notReplay},
        {"tolvo-replay 1 2\n", notReplay},
        {"Tolvo-replay 1\n", notReplay},
        {"0 tap 1 2\n", notReplay},
        {"tolvo-replay 2\nwindow 64 64\n",
         "line 1: replay version 2 is not supported (this tolvo reads version 1)"},
        {"tolvo-replay 0\n",
         "line 1: replay version 0 is not supported (this tolvo reads version 1)"},
    };
    for (const Case& c : cases) {
        const ReplayParse p = parseReplay(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_EQ(p.error, c.error) << c.text;
        EXPECT_EQ(p.errorLine, 1);
        EXPECT_TRUE(p.replay.entries.empty());
    }
}

TEST(ReplayFile, MalformedLinesAreErrorsNamingThem) {
    struct Case {
        std::string body;  // after the first line
        int line;
        std::string error;
    };
    const std::string w = "window 1024 768\n";
    const Case cases[] = {
        {"", 2, "the window line is missing"},
        {"frame 0 0.1 1\n", 2, "expected \"window W H\" after the first line, found \"frame\""},
        {"window 1024\n", 2, "window needs a width and a height in points, 64 to 8192 a side and at most 7680x4320 in all"},
        {"window 10 768\n", 2, "window needs a width and a height in points, 64 to 8192 a side and at most 7680x4320 in all"},
        {"window 1024 768x\n", 2, "window needs a width and a height in points, 64 to 8192 a side and at most 7680x4320 in all"},
        {"window 16384 16384\n", 2, "window needs a width and a height in points, 64 to 8192 a side and at most 7680x4320 in all"},
        {"window 8192 8192\n", 2, "window needs a width and a height in points, 64 to 8192 a side and at most 7680x4320 in all"},
        {w + w, 3, "a second window line"},
        {w + "race 8 0 timed\n", 3, "race needs a course 0-7, a difficulty 0-2 and timed or kids"},
        {w + "race 0 0 adults\n", 3, "race needs a course 0-7, a difficulty 0-2 and timed or kids"},
        {w + "race 0 0 timed\nrace 0 0 timed\n", 4, "race belongs once, before the first frame"},
        {w + "frame 0 0 0\nrace 0 0 timed\n", 4, "race belongs once, before the first frame"},
        {w + "frame 1 0 0\n", 3, "expected frame 0, found \"1\""},
        {w + "frame 0 0 0\nframe 0 0 0\n", 4, "expected frame 1, found \"0\""},
        {w + "frame -1 0 0\n", 3, "expected frame 0, found \"-1\""},
        {w + "frame 0 0\n", 3, "frame takes 3 value(s), found 2"},
        {w + "frame 0 -0.1 0\n", 3, "frame needs elapsed seconds from 0 to 1, found \"-0.1\""},
        {w + "frame 0 nan 0\n", 3, "frame needs elapsed seconds from 0 to 1, found \"nan\""},
        {w + "frame 0 2 0\n", 3, "frame needs elapsed seconds from 0 to 1, found \"2\""},
        {w + "frame 0 0 -5\n", 3,
         "frame needs a clock reading in microseconds, not before the last one, found \"-5\""},
        {w + "frame 0 0 500\nframe 1 0 499\n", 4,
         "frame needs a clock reading in microseconds, not before the last one, found \"499\""},
        {w + "frame 0 0 99999999999999999999\n", 3,
         "frame needs a clock reading in microseconds, not before the last one, found "
         "\"99999999999999999999\""},
        {w + "down 1\n", 3, "down takes 2 value(s), found 1"},
        {w + "up 1 2 3\n", 3, "up takes 2 value(s), found 3"},
        {w + "down 1 y\n", 3, "down needs numbers, found \"y\""},
        {w + "tilt 0 0\n", 3, "tilt takes 3 value(s), found 2"},
        {w + "hold 0 inf -1\n", 3, "hold needs numbers, found \"inf\""},
        {w + "hold 0 1e999 -1\n", 3, "hold needs numbers, found \"1e999\""},
        {w + "release now\n", 3, "release takes 0 value(s), found 1"},
        {w + "wiggle 1\n", 3, "unknown entry \"wiggle\""},
        {w + "frame 0 0 0\n\n# fine\ntap 1 2\n", 6, "unknown entry \"tap\""},
        // Terminal escapes in a bad token are shown, not sent to the terminal.
        {w + "\x1b[31mframe\x07 0 0 0\n", 3, "unknown entry \"\\x1b[31mframe\\x07\""},
        {w + "frame 0 \x1b]0;x\x07 0\n", 3,
         "frame needs elapsed seconds from 0 to 1, found \"\\x1b]0;x\\x07\""},
    };
    for (const Case& c : cases) {
        const ReplayParse p = parseReplay("tolvo-replay 1\n" + c.body);
        EXPECT_FALSE(p.ok) << c.body;
        EXPECT_EQ(p.errorLine, c.line) << c.body;
        // The message carries the same number as errorLine, so a caller can print error as it is.
        EXPECT_EQ(p.error, "line " + std::to_string(c.line) + ": " + c.error);
        // Holds even when good lines came first, as with the clock that runs back from 500 to 499
        // after a valid frame 0: a failed parse hands out no partial list.
        EXPECT_TRUE(p.replay.entries.empty());
    }
    // The counterpart to the table: the same beginning with nothing wrong after it is accepted, so
    // the refusals above come from the bodies.
    EXPECT_TRUE(parseReplay(kHead).ok);
}

}  // namespace
