#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/AudioBackend.h"

// An audio device opened the first time the game asks for sound, not while
// the window opens: loading the sound library and opening a sound server
// costs the launch milliseconds (far more with some servers), and the first
// frame needs no sound. When the device cannot be opened the game goes on
// silent (SilentAudio), as if there had been none at launch.
//
// Thread and lifetime: those of the backend it opens (see AudioBackend).
class LazyAudio : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    explicit LazyAudio(Opener open);

    bool preload(const std::string& path) override { return device().preload(path); }
    void play(unsigned id, const std::string& path, bool loop) override {
        device().play(id, path, loop);
    }
    void stop(unsigned id) override { device().stop(id); }
    void stopAll() override { device().stopAll(); }
    bool loadMusic(const std::string& path) override { return device().loadMusic(path); }
    void playMusic(const std::string& path, bool loop) override { device().playMusic(path, loop); }
    void pauseMusic() override { device().pauseMusic(); }
    void resumeMusic() override { device().resumeMusic(); }
    std::string lastError() const override;

    // Whether the device has been opened (or found missing) yet.
    bool opened() const { return device_ != nullptr; }

private:
    AudioBackend& device();

    Opener open_;
    std::unique_ptr<AudioBackend> device_;
};
