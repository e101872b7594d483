#include "EventLog.h"

#include <cstdio>

namespace {
void printLine(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
}  // namespace

void EventLog::sound(const SoundRequest& request) {
    sounds_.push_back(request);
    if (print_) {
        printLine(line(request));
    }
}

void EventLog::host(const HostCall& call) {
    hostCalls_.push_back(call);
    if (print_) {
        printLine(line(call));
    }
}

void EventLog::sceneChange(const std::string& screenName) {
    scenes_.push_back(screenName);
    if (print_) {
        printLine("scene " + screenName);
    }
}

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
        text += " " + request.file;
    }
    if (request.loop) {
        text += " loop";
    }
    return text;
}

std::string EventLog::line(const HostCall& call) {
    std::string text = "host " + call.method;
    if (call.method == "enviarEvento") {
        text += " " + call.category + " " + call.action + " " + call.label + " " +
                std::to_string(call.value);
    }
    return text;
}
