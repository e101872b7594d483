/*
 * Loads SDL_mixer at run time, opens the sound device and plays effects and music through it.
 * Opening goes library, decoder, driver choice, SDL audio, device, and any step that fails undoes
 * the earlier ones and yields nullptr, so an existing object has a working device. Effects go
 * through a cache keyed by path, and a table of ids per channel lets them be stopped later. Music
 * has a single slot, replaced only once the next piece has loaded.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Fatal.h"
#include "platform/FileStream.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/QuietStderr.h"

namespace {

constexpr int kChannels = 16;

// Linux lists its cards in this file, with "no soundcards" in the first line when there are none.
// A missing or empty file counts as no card.
bool soundCardPresent() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// Without a sound card the device drivers (ALSA, sndio, OSS) print pages of
// complaints on stderr before they give up, so unless the user picked a
// driver only the sound servers are tried. False when none is left.
bool chooseDrivers() {
    if (std::getenv("SDL_AUDIODRIVER") != nullptr || soundCardPresent()) {
        return true;
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name == "pulseaudio" || name == "pipewire" || name == "jack") {
            drivers += (drivers.empty() ? "" : ",") + name;
        }
    }
    // SDL takes a comma-separated list and tries it in order, for example "pulseaudio,jack".
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.empty() ? "none" : drivers.c_str());
    return !drivers.empty();
}

// The game goes on silent; the line says why, once (the device is opened
// once a run).
std::unique_ptr<SdlAudio> silent(const std::string& why) {
    printError("no sound: " + why);
    return nullptr;
}

std::string sdlReason(const char* what) {
    const std::string error = SDL_GetError();
    return error.empty() ? std::string(what) : std::string(what) + ": " + error;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    std::string why;
    const MixerLibrary* mix = MixerLibrary::load(why);
    if (mix == nullptr) {
        return silent(why);
    }
    // Every sound of the game is Ogg Vorbis: a library built without it
    // would refuse each good file.
    SDL_ClearError();
    // MP3 is asked for too, but only the Ogg bit is tested: a library without MP3 is still
    // accepted.
    if ((mix->init(MIX_INIT_OGG | MIX_INIT_MP3) & MIX_INIT_OGG) == 0) {
        mix->quit();
        return silent(sdlReason("SDL_mixer cannot decode Ogg Vorbis"));
    }
    if (!chooseDrivers()) {
        mix->quit();
        return silent("no sound card and no sound server");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        mix->quit();
        return silent(sdlReason("cannot start SDL's audio"));
    }
    // Stereo at 44100 Hz; a buffer of 1024 sample frames lasts about 23 ms (1024 / 44100).
    if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(sdlReason("cannot open the sound device"));
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlAudio>(new SdlAudio(*mix));
}

// Keeps a reference, so the library table must outlive this object. In channelIds_ the index is
// the channel, and 0 marks one with no effect recorded.
SdlAudio::SdlAudio(const MixerLibrary& mix) : mix_(mix), channelIds_(kChannels, 0) {
    mix_.allocateChannels(kChannels);
}

// Playback halts before the music and chunks are freed, since the mixer reads from them while they
// play. Device, library and SDL audio then close in the reverse order of open().
SdlAudio::~SdlAudio() {
    mix_.haltChannel(-1);
    mix_.haltMusic();
    if (music_ != nullptr) {
        mix_.freeMusic(music_);
    }
    for (auto& entry : chunks_) {
        mix_.freeChunk(entry.second);
    }
    mix_.closeAudio();
    mix_.quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached effect or decodes it now. The cache owns the chunk until the destructor, so
// callers must not free it. Failures are not cached: the next request reads the file again.
Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) {
        return it->second;
    }
    SDL_RWops* stream = FileStream::open(path, lastError_);
    if (stream == nullptr) {
        return nullptr;
    }
    Mix_Chunk* loaded = nullptr;
    {
        QuietStderr quiet;
        SDL_ClearError();
        loaded = mix_.loadWav(stream, 1);
    }
    if (loaded == nullptr) {
        lastError_ = sdlReason("SDL_mixer cannot decode it");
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
    // The first -1 takes any free channel, the last sets no time limit. With all 16 busy the
    // result is -1 and nothing is recorded.
    const int channel = mix_.playChannel(-1, c, loop ? -1 : 0, -1);
    if (channel >= 0 && channel < kChannels) {
        channelIds_[channel] = id;
    }
}

void SdlAudio::stop(unsigned id) {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelIds_[channel] == id) {
            channelIds_[channel] = 0;
            // An effect that ended by itself leaves its id in the table, so the channel may
            // already be quiet.
            if (mix_.playing(channel)) {
                mix_.haltChannel(channel);
            }
        }
    }
}

void SdlAudio::stopAll() {
    mix_.haltChannel(-1);
    channelIds_.assign(kChannels, 0);
}

bool SdlAudio::loadMusic(const std::string& path) {
    if (music_ != nullptr && musicPath_ == path) {
        return true;
    }
    // Streamed while it plays: the music keeps the file it opened.
    SDL_RWops* stream = FileStream::open(path, lastError_);
    if (stream == nullptr) {
        return false;
    }
    Mix_Music* loaded = nullptr;
    {
        QuietStderr quiet;
        SDL_ClearError();
        loaded = mix_.loadMusic(stream, 1);
    }
    if (loaded == nullptr) {
        lastError_ = sdlReason("SDL_mixer cannot decode it");
        return false;
    }
    // The old music is let go only here, after the new one has loaded: a bad file leaves the
    // current music playing.
    mix_.haltMusic();
    if (music_ != nullptr) {
        mix_.freeMusic(music_);
    }
    music_ = loaded;
    musicPath_ = path;
    return true;
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!loadMusic(path)) {
        return;
    }
    // Music counts plays, so once is 1, whereas playChannel counts repeats, so once is 0.
    mix_.playMusic(music_, loop ? -1 : 1);
}

void SdlAudio::pauseMusic() { mix_.pauseMusic(); }

void SdlAudio::resumeMusic() { mix_.resumeMusic(); }
