#pragma once

#include <vector>

typedef struct _SDL_GameController SDL_GameController;

// The game controllers plugged in, opened as SDL reports them (at start and
// when plugged in later) and closed when they go. A controller with an
// accelerometer has it switched on, so that its samples arrive as events.
class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // SDL_CONTROLLERDEVICEADDED: opens the controller at this device index.
    // Returns its instance id, or -1 when it cannot be opened.
    int open(int deviceIndex);
    // SDL_CONTROLLERDEVICEREMOVED: closes the controller with this instance
    // id; false when it was not open.
    bool close(int instanceId);
    void closeAll();

private:
    struct Pad {
        SDL_GameController* controller;
        int instance;
    };
    std::vector<Pad> pads_;
};
