#pragma once

#include <string>
#include <vector>

#include "engine/DesktopControls.h"

// Which desktop key or gamepad button does what. Keycodes are SDL_Keycode
// values and buttons SDL_GameControllerButton values, held as ints so that
// this header needs no SDL.
enum class TiltKey { None, Left, Right };

struct KeyBinding {
    int keycode;
    const char* name;  // as SDL names the key, and as --help and scripts write it
    TiltKey tilt;      // Left/A and Right/D lean the device while held
    bool acts;         // whether pressing it is an action as well
    ControlAction action;
};

struct ButtonBinding {
    int button;
    const char* name;  // SDL's name for the button ("a", "start", "dpup")
    ControlAction action;
};

const std::vector<KeyBinding>& keyBindings();
const std::vector<ButtonBinding>& buttonBindings();

// The binding of a key or button; null when it does nothing.
const KeyBinding* bindingForKey(int keycode);
const ButtonBinding* bindingForButton(int button);
const KeyBinding* keyNamed(const std::string& name);
const ButtonBinding* buttonNamed(const std::string& name);

// Keys that type a character. While a name is being typed they type it and
// do nothing else.
bool typesText(int keycode);
