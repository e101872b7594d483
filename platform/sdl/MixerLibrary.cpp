#include "platform/sdl/MixerLibrary.h"

#include <dlfcn.h>

namespace {

// The library SDL2_mixer's Debian package installs (libsdl2-mixer-2.0-0).
const char* const kLibrary = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool find(void* library, const char* name, Function& function, std::string& error) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) {
        error = std::string(kLibrary) + " has no " + name;
        return false;
    }
    function = reinterpret_cast<Function>(symbol);
    return true;
}

bool loadInto(MixerLibrary& mix, std::string& error) {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        error = why != nullptr ? why : std::string("cannot open ") + kLibrary;
        return false;
    }
    return find(library, "Mix_Init", mix.init, error) &&
           find(library, "Mix_Quit", mix.quit, error) &&
           find(library, "Mix_OpenAudio", mix.openAudio, error) &&
           find(library, "Mix_CloseAudio", mix.closeAudio, error) &&
           find(library, "Mix_AllocateChannels", mix.allocateChannels, error) &&
           find(library, "Mix_LoadWAV_RW", mix.loadWav, error) &&
           find(library, "Mix_FreeChunk", mix.freeChunk, error) &&
           find(library, "Mix_PlayChannelTimed", mix.playChannel, error) &&
           find(library, "Mix_HaltChannel", mix.haltChannel, error) &&
           find(library, "Mix_Playing", mix.playing, error) &&
           find(library, "Mix_LoadMUS_RW", mix.loadMusic, error) &&
           find(library, "Mix_FreeMusic", mix.freeMusic, error) &&
           find(library, "Mix_PlayMusic", mix.playMusic, error) &&
           find(library, "Mix_HaltMusic", mix.haltMusic, error) &&
           find(library, "Mix_PauseMusic", mix.pauseMusic, error) &&
           find(library, "Mix_ResumeMusic", mix.resumeMusic, error);
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
    static MixerLibrary mix;
    static std::string why;
    static const bool loaded = loadInto(mix, why);
    if (!loaded) {
        error = why;
        return nullptr;
    }
    return &mix;
}
