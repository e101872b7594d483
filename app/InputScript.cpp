#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

bool parseFrame(const std::string& text, std::int64_t& frame) {
    if (text.empty() || text.size() > 15) {
        return false;
    }
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            return false;
        }
    }
    frame = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

struct Command {
    const char* name;
    ScriptEvent::Kind kind;
    int arguments;
};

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

// Parses one line; returns "" or what is wrong with it.
std::string parseLine(const std::vector<std::string>& w, ScriptEvent& event) {
    if (!parseFrame(w[0], event.frame)) {
        return "expected a frame number, found \"" + w[0] + "\"";
    }
    if (w.size() < 2) {
        return "missing event after frame " + w[0];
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
        if (!parseNumber(w[2], x) || !parseNumber(w[3], y)) {
            return std::string(command->name) + " needs two numbers X Y";
        }
        event.x = static_cast<float>(x);
        event.y = static_cast<float>(y);
    } else if (command->kind == ScriptEvent::Tilt) {
        if (!parseNumber(w[2], event.ax)) {
            return "tilt needs a number AX";
        }
    }
    return "";
}

}  // namespace

ScriptParse parseInputScript(const std::string& text) {
    ScriptParse result;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        const std::vector<std::string> w = words(line);
        if (w.empty()) {
            continue;
        }
        ScriptEvent event;
        event.line = number;
        const std::string problem = parseLine(w, event);
        if (!problem.empty()) {
            result.ok = false;
            result.errorLine = number;
            result.error = "line " + std::to_string(number) + ": " + problem;
            result.events.clear();
            return result;
        }
        result.events.push_back(event);
    }
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return result;
}
