#include "EventLog.h"

#include <cstdio>

namespace {
bool gKeeping = false;

void printLine(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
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
        text += " " + field(call.category) + " " + field(call.action) + " " + field(call.label) +
                " " + std::to_string(call.value);
    }
    return text;
}

std::string EventLog::field(const std::string& text) {
    bool plain = !text.empty();
    for (char ch : text) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        if (byte <= 0x20 || byte == 0x7f || ch == '"') plain = false;
    }
    if (plain) return text;
    static const char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (char ch : text) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            quoted += '\\';
            quoted += ch;
        } else if (byte < 0x20 || byte == 0x7f) {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xf];
        } else {
            quoted += ch;
        }
    }
    return quoted + "\"";
}
