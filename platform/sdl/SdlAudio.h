#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;
struct MixerLibrary;
typedef struct _Mix_Music Mix_Music;

// Sound effects and music on SDL2_mixer. Effects are decoded once and kept;
// each played effect remembers the channel it went to so it can be stopped
// by id (a channel reused by a later effect is left alone).
class SdlAudio : public AudioBackend {
public:
    // Opens the default audio device; nullptr when there is none.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool preload(const std::string& path) override;
    void play(unsigned id, const std::string& path, bool loop) override;
    void stop(unsigned id) override;
    void stopAll() override;
    bool loadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    std::string lastError() const override { return lastError_; }

private:
    explicit SdlAudio(const MixerLibrary& mix);
    Mix_Chunk* chunk(const std::string& path);

    const MixerLibrary& mix_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<unsigned> channelIds_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::string lastError_;
};
