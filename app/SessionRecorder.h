#pragma once

#include <cstdio>
#include <string>

#include "app/ReplayFile.h"

class Engine;

// Writes a session as a replay file while it runs (--record): the start,
// then every input the engine hands the game and every frame's timing.
class SessionRecorder {
public:
    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Creates the file; false with one line in problem when it cannot.
    bool open(const std::string& path, std::string& problem);
    // Writes how the session starts (once the window's size is known).
    void start(const ReplayStart& start);
    // Watches the engine's inputs from now on.
    void attach(Engine& engine);
    void detach();
    // Closes the file; false with one line in problem when anything written
    // did not reach it.
    bool close(std::string& problem);

private:
    void write(const std::string& line);

    std::FILE* file_ = nullptr;
    std::string path_;
    Engine* engine_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
};
