#pragma once

#include <string>

// A browser's key (KeyboardEvent.key) as the SDL keycode the desktop's key
// bindings are written in (platform/sdl/KeyMap), so that the page's keys do
// what the desktop game's do. 0 for a key without a binding's keycode.
class WebKeys {
public:
    static int keycode(const std::string& key);
    // Whether the key types a character (one character, not a named key).
    static bool isCharacter(const std::string& key);
};
