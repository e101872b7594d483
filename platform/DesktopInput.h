#pragma once

#include <map>
#include <string>

#include "engine/DesktopControls.h"
#include "platform/Gamepads.h"
#include "platform/KeyboardTilt.h"
#include "platform/MotionTilt.h"
#include "platform/StickTilt.h"

class Engine;
class SdlRenderer;
union SDL_Event;

// The desktop's input devices in front of the engine: the window's events
// (closing, focus, minimising), the mouse (a touch at the pointer), the
// keyboard and the game controllers. Keys and buttons become actions for the
// launcher's controls; the tilt keys, the left stick and a controller's
// accelerometer lean the device, delivered as one held accelerometer reading.
class DesktopInput {
public:
    DesktopInput(Engine& engine, SdlRenderer& renderer);

    void setControls(DesktopControls* controls) { controls_ = controls; }
    void setSensitivity(double sensitivity);
    // Off while a replay plays: only closing the window and F11 still act.
    void setLive(bool live);
    bool live() const { return live_; }

    void handle(const SDL_Event& event);
    // Synthetic devices (see Engine::injectKey): events made up as SDL would
    // deliver them, handled the same way.
    bool injectKey(const std::string& name, bool down);
    bool injectButton(const std::string& name, bool down);
    void injectStick(double x);
    void injectMotion(double x, double y, double z);
    void injectText(const std::string& utf8);
    // Once a frame: moves the lean of keys, stick and motion on by dt seconds
    // and holds the sum as the device's reading (while any of them leans,
    // and once more when they are all back at level).
    void stepTilt(double dt);

    int gamepadCount() const { return pads_.count(); }

private:
    void key(int keycode, bool down, bool repeat);
    void button(int button);
    void act(ControlAction action);
    void stick(int instance, double x);
    void window(int windowEvent);
    void background();
    void foreground();
    // Keys and sticks let go while the window cannot see them.
    void letGo();

    Engine& engine_;
    SdlRenderer& renderer_;
    DesktopControls* controls_ = nullptr;
    bool live_ = true;
    bool inBackground_ = false;
    bool held_ = false;
    KeyboardTilt keys_;
    StickTilt stick_;
    MotionTilt motion_;
    Gamepads pads_;
    std::map<int, double> sticks_;  // left stick x by controller instance
    int motionPad_ = -1;
};
