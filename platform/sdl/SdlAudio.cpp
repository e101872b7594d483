#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/RegularFile.h"
#include "platform/sdl/QuietStderr.h"

namespace {

constexpr int kChannels = 16;

bool soundCardPresent() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// Without a sound card the device drivers (ALSA, sndio, OSS) print pages of
// complaints on stderr before they give up, so unless the user picked a
// driver only the sound servers are tried.
void chooseDrivers() {
    if (std::getenv("SDL_AUDIODRIVER") != nullptr || soundCardPresent()) {
        return;
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name == "pulseaudio" || name == "pipewire" || name == "jack") {
            drivers += (drivers.empty() ? "" : ",") + name;
        }
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.empty() ? "none" : drivers.c_str());
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    chooseDrivers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::SdlAudio() : channelIds_(kChannels, 0) { Mix_AllocateChannels(kChannels); }

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
    }
    for (auto& entry : chunks_) {
        Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) {
        return it->second;
    }
    if (!RegularFile::readable(path, lastError_)) {
        return nullptr;
    }
    Mix_Chunk* loaded = nullptr;
    {
        QuietStderr quiet;
        loaded = Mix_LoadWAV(path.c_str());
    }
    if (loaded == nullptr) {
        lastError_ = Mix_GetError();
        return nullptr;
    }
    chunks_.emplace(path, loaded);
    return loaded;
}

bool SdlAudio::preload(const std::string& path) { return chunk(path) != nullptr; }

void SdlAudio::play(unsigned id, const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (c == nullptr) {
        return;
    }
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel >= 0 && channel < kChannels) {
        channelIds_[channel] = id;
    }
}

void SdlAudio::stop(unsigned id) {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelIds_[channel] == id) {
            channelIds_[channel] = 0;
            if (Mix_Playing(channel)) {
                Mix_HaltChannel(channel);
            }
        }
    }
}

void SdlAudio::stopAll() {
    Mix_HaltChannel(-1);
    channelIds_.assign(kChannels, 0);
}

bool SdlAudio::loadMusic(const std::string& path) {
    if (music_ != nullptr && musicPath_ == path) {
        return true;
    }
    if (!RegularFile::readable(path, lastError_)) {
        return false;
    }
    Mix_Music* loaded = nullptr;
    {
        QuietStderr quiet;
        loaded = Mix_LoadMUS(path.c_str());
    }
    if (loaded == nullptr) {
        lastError_ = Mix_GetError();
        return false;
    }
    Mix_HaltMusic();
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
    }
    music_ = loaded;
    musicPath_ = path;
    return true;
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!loadMusic(path)) {
        return;
    }
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudio::pauseMusic() { Mix_PauseMusic(); }

void SdlAudio::resumeMusic() { Mix_ResumeMusic(); }
