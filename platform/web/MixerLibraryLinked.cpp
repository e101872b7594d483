// SDL_mixer linked into the program, where it cannot be opened at run time
// (a page has no dlopen): the same function table, filled at once.
#include "platform/sdl/MixerLibrary.h"

const MixerLibrary* MixerLibrary::load(std::string&) {
    static const MixerLibrary mix = [] {
        MixerLibrary m;
#define TOLVO_TAKE(member, symbol) m.member = symbol;
        TOLVO_MIXER_FUNCTIONS(TOLVO_TAKE)
#undef TOLVO_TAKE
        return m;
    }();
    return &mix;
}
