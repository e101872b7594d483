/*
 * Keeps one open SDL handle for each controller, listed by SDL's instance id. The device index
 * serves only to open one; closing goes by instance id.
 */
#include "platform/sdl/Gamepads.h"

#include <SDL.h>

Gamepads::~Gamepads() { closeAll(); }

int Gamepads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return -1;
    }
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL counts opens of the same controller, so opening it again here would take a second close
    // to release it.
    for (const Pad& pad : pads_) {
        if (pad.instance == instance) {
            return instance;  // reported twice (at start and as plugged in)
        }
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return -1;
    }
    // A controller with an accelerometer reports it only once asked to.
    if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL)) {
        SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
    }
    pads_.push_back(Pad{controller, instance});
    return instance;
}

bool Gamepads::close(int instanceId) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (it->instance == instanceId) {
            SDL_GameControllerClose(it->controller);
            // Erasing invalidates the iterator, so the loop has to end here.
            pads_.erase(it);
            return true;
        }
    }
    return false;
}

// Emptying the list keeps the destructor from closing the same handles again after an explicit
// call.
void Gamepads::closeAll() {
    for (const Pad& pad : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
}
