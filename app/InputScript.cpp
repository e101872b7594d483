/*
 * Turns the text of a timed input script into events ordered by frame. parseInputScript passes the
 * words of each entry to parseLine, which reads the frame number and then picks parseDevice,
 * parseNumbers, the typed text or the kCommands table by the second word. The parsers fill the
 * event in place and return an empty string or the problem. One problem makes the whole script
 * fail, with its line number and without events.
 */
#include "app/InputScript.h"

#include "app/TextFields.h"
#include "engine/ControlText.h"
#include "platform/sdl/KeyMap.h"

#include <algorithm>

namespace {

// frame is left as it was when the text is refused.
bool parseFrame(const std::string& text, std::int64_t& frame) {
    long long value = 0;
    if (!TextFields::wholeNumber(text, 15, 0, 999999999999999LL, value)) {
        return false;
    }
    frame = value;
    return true;
}

// arguments counts the words after the event's name, without the frame number.
struct Command {
    const char* name;
    ScriptEvent::Kind kind;
    int arguments;
};

// Events with a fixed number of values. parseLine reads two values as a point X Y, so a new event
// with two values of another sort needs its own branch there.
const Command kCommands[] = {
    {"tap", ScriptEvent::Tap, 2},
    {"down", ScriptEvent::Down, 2},
    {"up", ScriptEvent::Up, 2},
    {"tilt", ScriptEvent::Tilt, 1},
    {"background", ScriptEvent::Background, 0},
    {"foreground", ScriptEvent::Foreground, 0},
    {"screenshot", ScriptEvent::Screenshot, 1},
    {"quit", ScriptEvent::Quit, 0},
};

// The words from the given one on, joined by single spaces.
std::string rest(const std::vector<std::string>& w, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        out += (i > from ? " " : "") + w[i];
    }
    return out;
}

// key NAME down|up, press NAME, button NAME down|up: names may hold spaces
// ("Keypad Enter").
std::string parseDevice(const std::vector<std::string>& w, ScriptEvent& event) {
    const std::string& what = w[1];
    const bool press = what == "press";
    // The state word at the end is not part of the name: in "5 key Keypad Enter down" end is 4 and
    // words 2 and 3 give "Keypad Enter". parseLine has checked that there are at least two words,
    // so the subtraction cannot wrap.
    const std::size_t end = press ? w.size() : w.size() - 1;
    if (w.size() < (press ? 3u : 4u)) {
        return what + (press ? " needs a key name" : " needs a name and down or up");
    }
    if (!press) {
        const std::string& state = w.back();
        if (state != "down" && state != "up") {
            return what + " ends with down or up, found \"" + state + "\"";
        }
        event.pressed = state == "down";
    }
    event.name = rest(w, 2, end);
    if (what == "button") {
        event.kind = ScriptEvent::Button;
        // Names are looked up while parsing, so a misspelt one is reported with its line before
        // any event is handed out.
        if (buttonNamed(event.name) == nullptr) {
            return "unknown gamepad button \"" + event.name + "\"";
        }
        return "";
    }
    event.kind = ScriptEvent::Key;
    // A press is one event that stands for both halves: pressed keeps its default of true and
    // release asks for the key to be let go.
    event.release = press;
    if (keyNamed(event.name) == nullptr) {
        return "unknown key \"" + event.name + "\"";
    }
    return "";
}

std::string parseNumbers(const std::vector<std::string>& w, ScriptEvent& event) {
    const bool motion = w[1] == "motion";
    const int wanted = motion ? 3 : 1;
    const int given = static_cast<int>(w.size()) - 2;
    if (given != wanted) {
        return w[1] + " takes " + std::to_string(wanted) + " value(s), found " +
               std::to_string(given);
    }
    // The values are stored in this order, so a stick fills ax alone and a motion fills all three.
    double* values[3] = {&event.ax, &event.ay, &event.az};
    for (int i = 0; i < wanted; ++i) {
        if (!TextFields::finiteReal(w[2 + i], *values[i])) {
            return w[1] + " needs numbers";
        }
    }
    event.kind = motion ? ScriptEvent::Motion : ScriptEvent::Stick;
    // This range is for the stick alone; motion readings are taken at any finite size.
    if (!motion && (event.ax < -1.0 || event.ax > 1.0)) {
        return "stick needs a number from -1 to 1";
    }
    return "";
}

// Parses one line; returns "" or what is wrong with it.
std::string parseLine(const std::vector<std::string>& w, ScriptEvent& event) {
    if (!parseFrame(w[0], event.frame)) {
        return "expected a frame number, found \"" + w[0] + "\"";
    }
    if (w.size() < 2) {
        return "missing event after frame " + w[0];
    }
    // These events, like type below, go before the table because their word count varies or their
    // values need other checks.
    if (w[1] == "key" || w[1] == "press" || w[1] == "button") {
        return parseDevice(w, event);
    }
    if (w[1] == "stick" || w[1] == "motion") {
        return parseNumbers(w, event);
    }
    if (w[1] == "type") {
        if (w.size() < 3) {
            return "type needs a text";
        }
        event.kind = ScriptEvent::Type;
        // The text was split into words with the rest of the line, so it is put together again
        // with one space between them.
        event.name = rest(w, 2, w.size());
        return "";
    }
    const Command* command = nullptr;
    for (const Command& c : kCommands) {
        if (w[1] == c.name) {
            command = &c;
        }
    }
    if (command == nullptr) {
        return "unknown event \"" + w[1] + "\"";
    }
    const int given = static_cast<int>(w.size()) - 2;
    if (given != command->arguments) {
        return std::string(command->name) + " takes " + std::to_string(command->arguments) +
               " value(s), found " + std::to_string(given);
    }
    event.kind = command->kind;
    if (command->kind == ScriptEvent::Screenshot) {
        event.file = w[2];
    } else if (command->arguments == 2) {
        double x = 0;
        double y = 0;
        if (!TextFields::finiteReal(w[2], x) || !TextFields::finiteReal(w[3], y)) {
            return std::string(command->name) + " needs two numbers X Y";
        }
        event.x = static_cast<float>(x);
        event.y = static_cast<float>(y);
    } else if (command->kind == ScriptEvent::Tilt) {
        if (!TextFields::finiteReal(w[2], event.ax)) {
            return "tilt needs a number AX";
        }
    }
    return "";
}

}  // namespace

ScriptParse parseInputScript(const std::string& text) {
    ScriptParse result;
    TextFields::forEachEntry(text, 1, [&](int number, const std::vector<std::string>& w) {
        ScriptEvent event;
        event.line = number;
        const std::string problem = parseLine(w, event);
        if (!problem.empty()) {
            result.ok = false;
            result.errorLine = number;
            // The problem may quote words from the script, so it is escaped before it goes into a
            // message.
            result.error = "line " + std::to_string(number) + ": " + ControlText::escaped(problem);
            return false;
        }
        result.events.push_back(event);
        return true;
    });
    if (!result.ok) {
        // Events read before the bad line are dropped too, so a caller gets the whole script or
        // nothing.
        result.events.clear();
        return result;
    }
    // Lines may be written in any frame order. The sort must be stable, since a down and an up in
    // the same frame would mean something else if swapped.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return result;
}
