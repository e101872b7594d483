/*
 * Turns sound requests, host calls and scene changes into entries that can be kept in memory,
 * printed as single lines, or both. The two outputs are switched separately: keeping is one flag
 * for the process, printing belongs to each log. Printed lines are built by the static line()
 * overloads, which pass free text through field() so that a value with spaces still reads as one
 * item.
 */
#include "EventLog.h"

#include "ControlText.h"

#include <cstdio>

namespace {
// Shared by every EventLog, so setKeeping() takes effect on all of them at once; entries already
// kept stay until clear().
bool gKeeping = false;

void printLine(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line so that a reader on a pipe sees each entry as it happens.
    std::fflush(stdout);
}
}  // namespace

void EventLog::sound(const SoundRequest& request) {
    if (gKeeping) sounds_.push_back(request);
    if (print_) {
        printLine(line(request));
    }
}

void EventLog::host(const HostCall& call) {
    if (gKeeping) hostCalls_.push_back(call);
    if (print_) {
        printLine(line(call));
    }
}

void EventLog::sceneChange(const std::string& screenName) {
    if (gKeeping) scenes_.push_back(screenName);
    if (print_) {
        printLine("scene " + screenName);
    }
}

void EventLog::setKeeping(bool keep) { gKeeping = keep; }

void EventLog::clear() {
    sounds_.clear();
    hostCalls_.clear();
    scenes_.clear();
}

std::string EventLog::line(const SoundRequest& request) {
    std::string text = "sound " + request.action;
    // A stop names its sound by id alone: id 7 gives "sound stop 7", and file and loop are not
    // written.
    if (request.action == "stop") {
        text += " " + std::to_string(request.id);
        return text;
    }
    if (!request.file.empty()) {
        text += " " + field(request.file);
    }
    if (request.loop) {
        text += " loop";
    }
    return text;
}

std::string EventLog::line(const HostCall& call) {
    std::string text = "host " + call.method;
    if (call.method == "enviarEvento") {
        // Empty fields come out as "" and so keep their place: category a, action b c, no label
        // and value 3 give: host enviarEvento a "b c" "" 3
        text += " " + field(call.category) + " " + field(call.action) + " " + field(call.label) +
                " " + std::to_string(call.value);
    }
    return text;
}

std::string EventLog::field(const std::string& text) {
    bool plain = !text.empty();
    // Steps by whole characters, so the checks never start inside a multi-byte one. A backslash
    // alone does not force quoting.
    for (std::size_t at = 0; at < text.size() && plain; at += ControlText::characterAt(text, at)) {
        plain = text[at] != ' ' && text[at] != '"' && ControlText::controlAt(text, at) == 0;
    }
    if (plain) return text;
    std::string quoted = "\"";
    std::size_t at = 0;
    while (at < text.size()) {
        const char ch = text[at];
        const std::size_t control = ControlText::controlAt(text, at);
        // Inside quotes both characters need a backslash, so that a quote in the text is not taken
        // for the closing one: a "b" becomes "a \"b\"".
        if (ch == '"' || ch == '\\') {
            quoted += '\\';
            quoted += ch;
            ++at;
        } else if (control > 0) {
            quoted += ControlText::escaped(text.substr(at, control));
            at += control;
        } else {
            const std::size_t length = ControlText::characterAt(text, at);
            quoted.append(text, at, length);
            at += length;
        }
    }
    return quoted + "\"";
}
