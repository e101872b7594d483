#pragma once

#include <map>
#include <string>

#include "engine/DesktopControls.h"
#include "engine/InputDevices.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/KeyboardTilt.h"
#include "platform/sdl/MotionTilt.h"
#include "platform/sdl/MouseTilt.h"
#include "platform/sdl/StickTilt.h"

class Engine;
class SdlRenderer;
union SDL_Event;

// The desktop's input devices in front of the engine: the window's events
// (closing, focus, minimising), the mouse (the left button a touch at the
// pointer, the right one held steers in a race), the keyboard and the game
// controllers. Keys and buttons become actions for the launcher's controls;
// the tilt keys, the mouse, the left stick and a controller's accelerometer
// lean the device, delivered as one held accelerometer reading. While the
// engine's overlay holds the input, a press only closes it (letting go
// still goes through, so nothing stays held).
class DesktopInput : public InputDevices {
public:
    explicit DesktopInput(SdlRenderer& renderer);

    void attach(Engine& engine) override { engine_ = &engine; }
    void setControls(DesktopControls* controls) override { controls_ = controls; }
    void setSensitivity(double sensitivity) override;
    // Off while a replay plays: only closing the window and F11 still act.
    void setLive(bool live) override;
    bool live() const override { return live_; }
    void pollEvents() override;

    void handle(const SDL_Event& event);
    // Synthetic devices (see Engine::injectKey): events made up as SDL would
    // deliver them, handled the same way.
    bool injectKey(const std::string& name, bool down) override;
    bool injectButton(const std::string& name, bool down) override;
    void injectStick(double x) override;
    void injectMotion(double x, double y, double z) override;
    void injectText(const std::string& utf8) override;
    // Once an update: moves the lean of keys, stick and motion on by dt
    // seconds and holds the sum as the device's reading (while any of them
    // leans, and once more when they are all back at level).
    void stepTilt(double dt) override;

private:
    void key(int keycode, bool down, bool repeat);
    void button(int button);
    void mouseButton(const SDL_Event& event);
    // The right button's steering ends; the lean settles back to level.
    void dropMouse();
    void act(ControlAction action);
    // A press while the engine's overlay holds the input closes it, and
    // goes no further: true then.
    bool overlayTakes();
    bool overlayHolds() const;
    void dismissOverlay();
    void stick(int instance, double x);
    void window(int windowEvent);
    void background();
    void foreground();
    // Keys and sticks let go while the window cannot see them.
    void letGo();

    Engine* engine_ = nullptr;
    SdlRenderer& renderer_;
    DesktopControls* controls_ = nullptr;
    bool live_ = true;
    bool inBackground_ = false;
    bool held_ = false;
    bool textTaken_ = false;  // the last key down closed the overlay
    KeyboardTilt keys_;
    MouseTilt mouse_;
    StickTilt stick_;
    MotionTilt motion_;
    Gamepads pads_;
    std::map<int, double> sticks_;  // left stick x by controller instance
    int motionPad_ = -1;
};
