/*
 * Two fixed tables, one for keys and one for controller buttons, tie SDL's codes to names and
 * actions. Each can be searched by code, for incoming events, or by name. A key's entry may carry
 * a lean, an action or both, while a button's carries an action only. The searches return pointers
 * into the tables, or null when nothing matches.
 */
#include "platform/sdl/KeyMap.h"

#include <SDL.h>

namespace {

using A = ControlAction;

// A key that triggers an action when pressed; with a tilt given, as for the Left and Right arrows,
// it leans the device too.
KeyBinding acting(int keycode, const char* name, A action, TiltKey tilt = TiltKey::None) {
    return KeyBinding{keycode, name, tilt, true, action};
}

// A key that only leans. Its Confirm merely fills the field, so acts must be checked before the
// action is used.
KeyBinding leaning(int keycode, const char* name, TiltKey tilt) {
    return KeyBinding{keycode, name, tilt, false, A::Confirm};
}

}  // namespace

// Built at the first call and never changed after, so pointers to its entries stay good until the
// program exits.
const std::vector<KeyBinding>& keyBindings() {
    static const std::vector<KeyBinding> table = {
        acting(SDLK_LEFT, "Left", A::Left, TiltKey::Left),
        acting(SDLK_RIGHT, "Right", A::Right, TiltKey::Right),
        leaning(SDLK_a, "A", TiltKey::Left),
        leaning(SDLK_d, "D", TiltKey::Right),
        acting(SDLK_RETURN, "Return", A::Confirm),
        acting(SDLK_KP_ENTER, "Keypad Enter", A::Confirm),
        acting(SDLK_SPACE, "Space", A::Confirm),
        acting(SDLK_ESCAPE, "Escape", A::Back),
        acting(SDLK_BACKSPACE, "Backspace", A::Back),
        acting(SDLK_p, "P", A::Pause),
        acting(SDLK_z, "Z", A::Zoom),
        acting(SDLK_g, "G", A::Ghost),
        acting(SDLK_q, "Q", A::PushLeft),
        acting(SDLK_COMMA, ",", A::PushLeft),
        acting(SDLK_e, "E", A::PushRight),
        acting(SDLK_PERIOD, ".", A::PushRight),
        acting(SDLK_r, "R", A::Restart),
        acting(SDLK_n, "N", A::NextCourse),
        acting(SDLK_UP, "Up", A::Up),
        acting(SDLK_w, "W", A::Up),
        acting(SDLK_DOWN, "Down", A::Down),
        acting(SDLK_s, "S", A::Down),
        acting(SDLK_TAB, "Tab", A::Difficulty),
        acting(SDLK_l, "L", A::Difficulty),
        acting(SDLK_h, "H", A::Scores),
        acting(SDLK_k, "K", A::Kids),
        acting(SDLK_i, "I", A::About),
        acting(SDLK_m, "M", A::Music),
        acting(SDLK_f, "F", A::Sound),
        acting(SDLK_c, "C", A::Calibrate),
        acting(SDLK_F1, "F1", A::Help),
        acting(SDLK_F11, "F11", A::Fullscreen),
    };
    return table;
}

const std::vector<ButtonBinding>& buttonBindings() {
    static const std::vector<ButtonBinding> table = {
        {SDL_CONTROLLER_BUTTON_A, "a", A::Confirm},
        {SDL_CONTROLLER_BUTTON_B, "b", A::Back},
        {SDL_CONTROLLER_BUTTON_X, "x", A::Alternate},
        {SDL_CONTROLLER_BUTTON_Y, "y", A::Extra},
        {SDL_CONTROLLER_BUTTON_START, "start", A::Pause},
        {SDL_CONTROLLER_BUTTON_BACK, "back", A::Calibrate},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "leftshoulder", A::PushLeft},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "rightshoulder", A::PushRight},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "dpup", A::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "dpdown", A::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "dpleft", A::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "dpright", A::Right},
    };
    return table;
}

// The first match wins, so a keycode entered twice would only ever reach its earlier entry.
const KeyBinding* bindingForKey(int keycode) {
    for (const KeyBinding& b : keyBindings()) {
        if (b.keycode == keycode) {
            return &b;
        }
    }
    return nullptr;
}

const ButtonBinding* bindingForButton(int button) {
    for (const ButtonBinding& b : buttonBindings()) {
        if (b.button == button) {
            return &b;
        }
    }
    return nullptr;
}

// The whole name must match, case included: "Left" is found, "left" is not.
const KeyBinding* keyNamed(const std::string& name) {
    for (const KeyBinding& b : keyBindings()) {
        if (name == b.name) {
            return &b;
        }
    }
    return nullptr;
}

const ButtonBinding* buttonNamed(const std::string& name) {
    for (const ButtonBinding& b : buttonBindings()) {
        if (name == b.name) {
            return &b;
        }
    }
    return nullptr;
}

// The range runs from space (32) to tilde (126). SDLK_a is 97 and counts; Return (13) and Escape
// (27) lie below it, and the arrow and function keys far above.
bool typesText(int keycode) {
    // SDL's keycodes of printable keys are their characters.
    return keycode >= 32 && keycode < 127;
}
