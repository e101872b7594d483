#include "platform/web/WebKeys.h"

#include <SDL_keycode.h>

#include <cctype>

namespace {

struct NamedKey {
    const char* key;
    int keycode;
};

const NamedKey kNamedKeys[] = {
    {"ArrowLeft", SDLK_LEFT},   {"ArrowRight", SDLK_RIGHT}, {"ArrowUp", SDLK_UP},
    {"ArrowDown", SDLK_DOWN},   {"Enter", SDLK_RETURN},     {"Escape", SDLK_ESCAPE},
    {"Backspace", SDLK_BACKSPACE}, {"Tab", SDLK_TAB},       {"F1", SDLK_F1},
    {"F11", SDLK_F11},
};

}  // namespace

bool WebKeys::isCharacter(const std::string& key) {
    if (key.empty()) return false;
    // One UTF-8 character: the first byte and its continuation bytes.
    std::size_t i = 1;
    while (i < key.size() && (static_cast<unsigned char>(key[i]) & 0xC0) == 0x80) ++i;
    return i == key.size();
}

int WebKeys::keycode(const std::string& key) {
    for (const NamedKey& named : kNamedKeys) {
        if (key == named.key) return named.keycode;
    }
    // SDL's keycode of a character key is its lower-case character.
    if (key.size() == 1 && std::isprint(static_cast<unsigned char>(key[0]))) {
        return std::tolower(static_cast<unsigned char>(key[0]));
    }
    return 0;
}
