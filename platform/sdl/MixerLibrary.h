#pragma once

#include <SDL_mixer.h>

#include <string>

// SDL_mixer, opened when the game first needs sound rather than when the
// program starts: the library and the codecs it pulls in (FluidSynth, JACK,
// FLAC, Opus, ...) cost the launch several milliseconds to load. The
// functions SdlAudio uses, looked up once.
//
// Thread: load() on one thread at a time; the functions as SDL_mixer says.
// Lifetime: loaded once for the life of the process (never closed: SDL_mixer
// keeps threads and callbacks that must not outlive its code).
struct MixerLibrary {
    // The library, or null with error saying why it cannot be opened.
    static const MixerLibrary* load(std::string& error);

    int (*init)(int flags) = nullptr;
    void (*quit)() = nullptr;
    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*closeAudio)() = nullptr;
    int (*allocateChannels)(int channels) = nullptr;
    Mix_Chunk* (*loadWav)(SDL_RWops* source, int freeSource) = nullptr;
    void (*freeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*playChannel)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*haltChannel)(int channel) = nullptr;
    int (*playing)(int channel) = nullptr;
    Mix_Music* (*loadMusic)(SDL_RWops* source, int freeSource) = nullptr;
    void (*freeMusic)(Mix_Music* music) = nullptr;
    int (*playMusic)(Mix_Music* music, int loops) = nullptr;
    int (*haltMusic)() = nullptr;
    void (*pauseMusic)() = nullptr;
    void (*resumeMusic)() = nullptr;
};
