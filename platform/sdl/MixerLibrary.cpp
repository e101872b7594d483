/*
 * Opens SDL2_mixer while the program runs and fills a table with its functions. The first load
 * does the work, and later calls get the same table or the same error.
 */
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
// Each listed function adds one && term, so the search stops at the first missing symbol and error
// names that one.
#define TOLVO_FIND(member, symbol) &&find(library, #symbol, mix.member, error)
    return true TOLVO_MIXER_FUNCTIONS(TOLVO_FIND);
#undef TOLVO_FIND
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
    static MixerLibrary mix;
    static std::string why;
    // A static runs its initialiser once, so a failed load is not tried again.
    static const bool loaded = loadInto(mix, why);
    if (!loaded) {
        error = why;
        return nullptr;
    }
    return &mix;
}
