// SDL_mixer linked into the program, where it cannot be opened at run time
// (a page has no dlopen): the same function table, filled at once.
#include "platform/sdl/MixerLibrary.h"

const MixerLibrary* MixerLibrary::load(std::string&) {
    static const MixerLibrary mix = [] {
        MixerLibrary m;
        m.init = Mix_Init;
        m.quit = Mix_Quit;
        m.openAudio = Mix_OpenAudio;
        m.closeAudio = Mix_CloseAudio;
        m.allocateChannels = Mix_AllocateChannels;
        m.loadWav = Mix_LoadWAV_RW;
        m.freeChunk = Mix_FreeChunk;
        m.playChannel = Mix_PlayChannelTimed;
        m.haltChannel = Mix_HaltChannel;
        m.playing = Mix_Playing;
        m.loadMusic = Mix_LoadMUS_RW;
        m.freeMusic = Mix_FreeMusic;
        m.playMusic = Mix_PlayMusic;
        m.haltMusic = Mix_HaltMusic;
        m.pauseMusic = Mix_PauseMusic;
        m.resumeMusic = Mix_ResumeMusic;
        return m;
    }();
    return &mix;
}
