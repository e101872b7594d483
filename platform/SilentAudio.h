#pragma once

#include <string>

#include "engine/AudioBackend.h"

// The audio backend when there is no device (headless runs, tests, machines
// without sound). It plays nothing but still insists that the files exist,
// so a missing sound is found on every machine.
class SilentAudio : public AudioBackend {
public:
    bool preload(const std::string& path) override;
    void play(unsigned, const std::string&, bool) override {}
    void stop(unsigned) override {}
    void stopAll() override {}
    bool loadMusic(const std::string& path) override;
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    std::string lastError() const override { return lastError_; }

private:
    std::string lastError_;
};
