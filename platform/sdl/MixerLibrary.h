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
// The functions below, each as its member and SDL_mixer's name for it: the
// loader that opens the library and the one linked with it (in a web page,
// which cannot open libraries) both fill the table from this one list.
#define TOLVO_MIXER_FUNCTIONS(X)                                                                 \
    X(init, Mix_Init)                                                                            \
    X(quit, Mix_Quit)                                                                            \
    X(openAudio, Mix_OpenAudio)                                                                  \
    X(closeAudio, Mix_CloseAudio)                                                                \
    X(allocateChannels, Mix_AllocateChannels)                                                    \
    X(loadWav, Mix_LoadWAV_RW)                                                                   \
    X(freeChunk, Mix_FreeChunk)                                                                  \
    X(playChannel, Mix_PlayChannelTimed)                                                         \
    X(haltChannel, Mix_HaltChannel)                                                              \
    X(playing, Mix_Playing)                                                                      \
    X(loadMusic, Mix_LoadMUS_RW)                                                                 \
    X(freeMusic, Mix_FreeMusic)                                                                  \
    X(playMusic, Mix_PlayMusic)                                                                  \
    X(haltMusic, Mix_HaltMusic)                                                                  \
    X(pauseMusic, Mix_PauseMusic)                                                                \
    X(resumeMusic, Mix_ResumeMusic)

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
