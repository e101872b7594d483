/*
 * Reads a recorded session from text and writes one in the same form. parseReplay checks the first
 * line, then passes each later entry to a Parser, which fills the Replay and remembers what it has
 * seen so that it can enforce the order of lines. A problem travels up as a message, with an empty
 * string for success, and becomes a failure with its line number. replayHeader and replayLine are
 * the writing side; a word, value count or layout changed there has to change in the parser as
 * well.
 */
#include "app/ReplayFile.h"

#include "app/TextFields.h"
#include "engine/ControlText.h"
#include "engine/SurfaceSize.h"

#include <cstdio>

namespace {

bool parseWhole(const std::string& text, long long low, long long high, long long& value) {
    return TextFields::wholeNumber(text, 18, low, high, value);
}

// One kind of input line. values is how many numbers follow the word, and Parser::input also
// chooses the payload by it: 2 fills a point, 3 a reading, 0 neither.
struct InputWord {
    const char* name;
    EngineInput::Kind kind;
    int values;
};

// Shared by reading and writing, so both use the same words. Frame is left out because its line
// has a layout of its own.
const InputWord kInputs[] = {
    {"down", EngineInput::TouchBegan, 2},    {"up", EngineInput::TouchEnded, 2},
    {"tilt", EngineInput::Tilt, 3},          {"hold", EngineInput::HoldTilt, 3},
    {"release", EngineInput::ReleaseTilt, 0}, {"background", EngineInput::Background, 0},
    {"foreground", EngineInput::Foreground, 0},
};

const InputWord* inputWord(const std::string& name) {
    for (const InputWord& w : kInputs) {
        if (name == w.name) {
            return &w;
        }
    }
    return nullptr;
}

const char* nameOf(EngineInput::Kind kind) {
    for (const InputWord& w : kInputs) {
        if (w.kind == kind) {
            return w.name;
        }
    }
    return "frame";
}

// Fills the caller's Replay, which must outlive the parser. Entries go in one at a time in file
// order, since the checks depend on what came before.
class Parser {
public:
    explicit Parser(Replay& replay) : replay_(replay) {}
    // Reads one entry (the header line already checked); "" or the problem.
    std::string entry(const std::vector<std::string>& w);
    bool sawWindow() const { return sawWindow_; }

private:
    std::string window(const std::vector<std::string>& w);
    std::string race(const std::vector<std::string>& w);
    std::string frame(const std::vector<std::string>& w);
    std::string input(const InputWord& kind, const std::vector<std::string>& w);

    Replay& replay_;
    bool sawWindow_ = false;
    bool sawRace_ = false;
    std::int64_t lastClock_ = 0;
};

std::string count(const std::string& name, int wanted, std::size_t given) {
    return name + " takes " + std::to_string(wanted) + " value(s), found " + std::to_string(given);
}

// w must hold at least the entry's name. The window check comes first, so no other entry is
// accepted before the size is known.
std::string Parser::entry(const std::vector<std::string>& w) {
    const std::string& name = w[0];
    if (!sawWindow_ && name != "window") {
        return "expected \"window W H\" after the first line, found \"" + name + "\"";
    }
    if (name == "window") return window(w);
    if (name == "race") return race(w);
    if (name == "frame") return frame(w);
    if (const InputWord* kind = inputWord(name)) return input(*kind, w);
    return "unknown entry \"" + name + "\"";
}

std::string Parser::window(const std::vector<std::string>& w) {
    if (sawWindow_) {
        return "a second window line";
    }
    long long width = 0;
    long long height = 0;
    // The tests run left to right: the word count guards w[1] and w[2], and fits sees the two
    // sides only once both have been read.
    if (w.size() != 3 || !parseWhole(w[1], 0, SurfaceSize::kMaxSide, width) ||
        !parseWhole(w[2], 0, SurfaceSize::kMaxSide, height) || !SurfaceSize::fits(width, height)) {
        return std::string("window needs a width and a height in points, ") + SurfaceSize::kRule;
    }
    replay_.start.width = static_cast<int>(width);
    replay_.start.height = static_cast<int>(height);
    sawWindow_ = true;
    return "";
}

std::string Parser::race(const std::vector<std::string>& w) {
    if (sawRace_ || replay_.frames > 0) {
        return "race belongs once, before the first frame";
    }
    long long course = 0;
    long long difficulty = 0;
    if (w.size() != 4 || !parseWhole(w[1], 0, 7, course) || !parseWhole(w[2], 0, 2, difficulty) ||
        (w[3] != "timed" && w[3] != "kids")) {
        return "race needs a course 0-7, a difficulty 0-2 and timed or kids";
    }
    replay_.start.race = true;
    replay_.start.course = static_cast<int>(course);
    replay_.start.difficulty = static_cast<int>(difficulty);
    replay_.start.kids = w[3] == "kids";
    sawRace_ = true;
    return "";
}

std::string Parser::frame(const std::vector<std::string>& w) {
    if (w.size() != 4) {
        return count("frame", 3, w.size() - 1);
    }
    long long number = -1;
    // frames is both the count so far and the number due next: after frames 0 and 1 only 2 is
    // accepted, so gaps and repeats fail here.
    if (!parseWhole(w[1], 0, 999999999999LL, number) || number != replay_.frames) {
        return "expected frame " + std::to_string(replay_.frames) + ", found \"" + w[1] + "\"";
    }
    double dt = 0.0;
    if (!TextFields::finiteReal(w[2], dt) || dt < 0.0 || dt > 1.0) {
        return "frame needs elapsed seconds from 0 to 1, found \"" + w[2] + "\"";
    }
    long long clock = 0;
    // Two frames may share a clock reading; only a step backwards fails.
    if (!parseWhole(w[3], 0, 999999999999999LL, clock) || clock < lastClock_) {
        return "frame needs a clock reading in microseconds, not before the last one, found \"" +
               w[3] + "\"";
    }
    EngineInput e;
    e.kind = EngineInput::Frame;
    e.frame = number;
    e.dt = static_cast<float>(dt);
    e.clock = clock;
    lastClock_ = clock;
    replay_.entries.push_back(e);
    ++replay_.frames;
    return "";
}

std::string Parser::input(const InputWord& kind, const std::vector<std::string>& w) {
    if (static_cast<int>(w.size()) - 1 != kind.values) {
        return count(kind.name, kind.values, w.size() - 1);
    }
    // Room for the largest count in kInputs; a kind with more values needs a longer array.
    double v[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < kind.values; ++i) {
        if (!TextFields::finiteReal(w[i + 1], v[i])) {
            return std::string(kind.name) + " needs numbers, found \"" + w[i + 1] + "\"";
        }
    }
    EngineInput e;
    e.kind = kind.kind;
    if (kind.values == 2) {
        e.point = Point(static_cast<float>(v[0]), static_cast<float>(v[1]));
    } else if (kind.values == 3) {
        e.reading = Acceleration{v[0], v[1], v[2]};
    }
    replay_.entries.push_back(e);
    return "";
}

// The problem may quote words from the file, so it is escaped before it goes into the message. The
// result carries an empty Replay, not the entries read so far.
ReplayParse failure(int line, const std::string& problem) {
    ReplayParse result;
    result.ok = false;
    result.errorLine = line;
    result.error = "line " + std::to_string(line) + ": " + ControlText::escaped(problem);
    return result;
}

std::string header(const std::vector<std::string>& w) {
    const std::string expected =
        "not a replay (expected \"tolvo-replay " + std::to_string(kReplayVersion) + "\")";
    if (w.size() != 2 || w[0] != "tolvo-replay") {
        return expected;
    }
    long long version = 0;
    if (!parseWhole(w[1], 0, 999999, version)) {
        return expected;
    }
    // A well-formed header with another number gets its own message: "tolvo-replay 2" is reported
    // as an unsupported version, not as a foreign file.
    if (version != kReplayVersion) {
        return "replay version " + w[1] + " is not supported (this tolvo reads version " +
               std::to_string(kReplayVersion) + ")";
    }
    return "";
}

}  // namespace

// Text without a newline is taken whole as the first line, since find then returns npos.
ReplayParse parseReplay(const std::string& text) {
    // The very first line says what the file is, as it stands (no comment,
    // no blank line before it).
    const std::string problem = header(TextFields::words(text.substr(0, text.find('\n'))));
    if (!problem.empty()) {
        return failure(1, problem);
    }
    ReplayParse result;
    Parser parser(result.replay);
    int badLine = 0;
    std::string bad;
    const int lines = TextFields::forEachEntry(text, 2, [&](int number, const std::vector<std::string>& w) {
        // Each call overwrites bad, so false has to end the walk for the first problem and its
        // line to be kept.
        bad = parser.entry(w);
        badLine = number;
        return bad.empty();
    });
    if (!bad.empty()) {
        return failure(badLine, bad);
    }
    // Any other entry ahead of the window has already failed in the parser, so this is reached
    // when no entry followed the first line.
    if (!parser.sawWindow()) {
        return failure(lines + 1, "the window line is missing");
    }
    return result;
}

std::string replayHeader(const ReplayStart& start) {
    char text[160];
    std::snprintf(text, sizeof text, "tolvo-replay %d\nwindow %d %d\n", kReplayVersion,
                  start.width, start.height);
    std::string out = text;
    if (start.race) {
        std::snprintf(text, sizeof text, "race %d %d %s\n", start.course, start.difficulty,
                      start.kids ? "kids" : "timed");
        out += text;
    }
    return out;
}

// Nine significant digits bring a float back exactly and seventeen a double: 0.1f is written as
// 0.100000001, whose nearest float is 0.1f again.
std::string replayLine(const EngineInput& e) {
    char text[200];
    switch (e.kind) {
    case EngineInput::Frame:
        std::snprintf(text, sizeof text, "frame %lld %.9g %lld\n", static_cast<long long>(e.frame),
                      static_cast<double>(e.dt), static_cast<long long>(e.clock));
        break;
    case EngineInput::TouchBegan:
    case EngineInput::TouchEnded:
        std::snprintf(text, sizeof text, "%s %.9g %.9g\n", nameOf(e.kind),
                      static_cast<double>(e.point.x), static_cast<double>(e.point.y));
        break;
    case EngineInput::Tilt:
    case EngineInput::HoldTilt:
        std::snprintf(text, sizeof text, "%s %.17g %.17g %.17g\n", nameOf(e.kind), e.reading.x,
                      e.reading.y, e.reading.z);
        break;
    // The kinds left have no values, so the word is the whole line.
    default:
        std::snprintf(text, sizeof text, "%s\n", nameOf(e.kind));
        break;
    }
    return text;
}
