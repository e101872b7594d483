#include "app/SessionRecorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Engine.h"
#include "platform/RegularFile.h"

SessionRecorder::~SessionRecorder() {
    detach();
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool SessionRecorder::open(const std::string& path, std::string& problem) {
    path_ = path;
    // Only a plain file takes a replay: a FIFO would block the game until
    // someone reads it, and a device would swallow the run.
    std::string why;
    const int fd = RegularFile::create(path, why);
    if (fd >= 0) {
        file_ = ::fdopen(fd, "w");
        if (file_ == nullptr) {
            why = std::strerror(errno);
            ::close(fd);
        }
    }
    if (file_ == nullptr) {
        problem = "cannot write the replay " + path + ": " + why;
        return false;
    }
    return true;
}

void SessionRecorder::start(const ReplayStart& start) { write(replayHeader(start)); }

void SessionRecorder::attach(Engine& engine) {
    engine_ = &engine;
    engine.setInputObserver([this](const EngineInput& input) {
        write(replayLine(input));
        // Frame by frame on disk: a session that ends badly still replays
        // up to its last frame.
        if (input.kind == EngineInput::Frame && file_ != nullptr && !failed_ &&
            std::fflush(file_) != 0) {
            failed_ = true;
            error_ = errno;
        }
    });
}

void SessionRecorder::detach() {
    if (engine_ != nullptr) {
        engine_->setInputObserver(nullptr);
        engine_ = nullptr;
    }
}

void SessionRecorder::write(const std::string& line) {
    if (file_ == nullptr || failed_) {
        return;
    }
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) {
        failed_ = true;
        error_ = errno;
    }
}

bool SessionRecorder::close(std::string& problem) {
    detach();
    if (file_ == nullptr) {
        return true;
    }
    if (std::fflush(file_) != 0 && !failed_) {
        failed_ = true;
        error_ = errno;
    }
    if (std::fclose(file_) != 0 && !failed_) {
        failed_ = true;
        error_ = errno;
    }
    file_ = nullptr;
    if (failed_) {
        problem = "cannot write the replay " + path_ + ": " + std::strerror(error_);
        return false;
    }
    return true;
}
