#pragma once

#include <string>

#include "DesktopControls.h"

class Engine;

// A host's own input devices in front of the engine (the desktop's window,
// keyboard, mouse and game controllers). They turn what they see into the
// engine's touches, tilt and lifecycle calls. A phone host has none: its
// entry points call the engine directly.
//
// Thread: the host's frame thread. Lifetime: owned by the engine's backends;
// attach() is called once the Engine exists and before any other call.
class InputDevices {
public:
    virtual ~InputDevices() = default;
    virtual void attach(Engine& engine) = 0;

    // Keys and buttons become actions for these controls (not owned; null:
    // none).
    virtual void setControls(DesktopControls* controls) = 0;
    // Off while a replay plays: only closing the window and F11 still act.
    virtual void setLive(bool live) = 0;
    virtual bool live() const = 0;
    // Scales how far the keys, the mouse and the stick lean the device.
    virtual void setSensitivity(double sensitivity) = 0;
    // Once per update: moves the leaning devices on by dt seconds and holds
    // their sum as the device's reading.
    virtual void stepTilt(double dt) = 0;
    // Handles the devices' pending events.
    virtual void pollEvents() = 0;

    // Synthetic devices for scripts and tests, through the same path as the
    // real ones (see Engine::injectKey).
    virtual bool injectKey(const std::string& name, bool down) = 0;
    virtual bool injectButton(const std::string& name, bool down) = 0;
    virtual void injectStick(double x) = 0;
    virtual void injectMotion(double x, double y, double z) = 0;
    virtual void injectText(const std::string& utf8) = 0;
};
