#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <map>
#include <string>

#include "engine/InputDevices.h"
#include "platform/sdl/KeyboardTilt.h"
#include "platform/sdl/MouseTilt.h"

class WebCanvas;

// The page's input in front of the engine:
// - touches on the canvas, each with a pointer id of its own for as long as
//   its finger is down (so both push buttons can be held), ended where the
//   finger left (a cancelled touch too);
// - the mouse as on the desktop: the first button a touch at the pointer,
//   the second held in a running race steers (MouseTilt);
// - the keys as on the desktop (platform/sdl/KeyMap): the tilt keys lean
//   the device (KeyboardTilt), the others are actions for the launcher's
//   controls, and typed characters go to a name being entered;
// - the motion sensor: devicemotion's accelerationIncludingGravity, turned
//   into the game's tilt by the phone's conversion (PhoneTilt) with the
//   screen's orientation angle; a reading that is all zero or not finite (a
//   browser without a sensor sends one) is ignored;
// - the page hidden (visibilitychange, pagehide) as the game going to the
//   background, shown again as coming back.
// Events arrive between animation frames, on the page's thread, and go to
// the engine at once; after a touch, a mouse button, a key or the page
// hidden or shown, the host is told (setOnInput), so that it draws the
// answer at the next animation frame. Motion readings and the mouse's moves
// tell it nothing: a sensor sends them all the time, and only what they
// change on the screen matters. While the game waits for files
// (setWaiting) a new touch, button or key press is not given to it (what
// began before still ends, and the motion sensor still reads).
class WebInput : public InputDevices {
public:
    explicit WebInput(WebCanvas& canvas);
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void attach(Engine& engine) override;
    void setControls(DesktopControls* controls) override { controls_ = controls; }
    void setOnInput(std::function<void()> onInput) { onInput_ = std::move(onInput); }
    void setSensitivity(double sensitivity) override;
    void setLive(bool live) override;
    bool live() const override { return live_; }
    void pollEvents() override {}
    bool injectKey(const std::string& name, bool down) override;
    bool injectButton(const std::string&, bool) override { return false; }
    void injectStick(double) override {}
    void injectMotion(double x, double y, double z) override;
    void injectText(const std::string& utf8) override;
    void stepTilt(double dt) override;

    // The game waits for files on their way: its clock stands still, and a
    // press now would act on a screen the player cannot see yet.
    void setWaiting(bool waiting) { waiting_ = waiting; }
    // The page is hidden or shown again (visibilitychange, pagehide).
    void pageHidden();
    void pageShown();
    // One devicemotion reading, m/s^2 along the device's axes.
    void motion(double x, double y, double z, int orientationAngle);
    // A key by its KeyboardEvent.key; whether the game took it.
    bool key(const std::string& name, bool down, bool repeat);

private:
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onMotion(int type, const EmscriptenDeviceMotionEvent* event, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event,
                                void* self);
    void touch(int type, const EmscriptenTouchPoint& point);
    int pointerFor(long identifier);
    void keycode(int keycode, bool down, bool repeat, bool typing);
    void letGo();
    void told() const;

    WebCanvas& canvas_;
    Engine* engine_ = nullptr;
    DesktopControls* controls_ = nullptr;
    std::function<void()> onInput_;
    bool live_ = true;
    bool hidden_ = false;
    bool held_ = false;
    bool waiting_ = false;
    KeyboardTilt keys_;
    MouseTilt mouse_;
    std::map<long, int> touches_;  // the page's touch identifier -> pointer id
};
