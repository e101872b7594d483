/*
 * Turns SDL events into engine touches, game actions and one sideways tilt. Real events from
 * pollEvents and made-up ones from the inject methods all pass through handle, so both obey the
 * same rules. Keys, mouse, stick and motion sensor just record their state as events come in;
 * stepTilt adds them up and hands the sum to the engine. While live_ is false most input is
 * ignored, but window events, controllers coming and going, quitting and the fullscreen key still
 * work. engine_ must be set before events are handled.
 */
#include "platform/sdl/DesktopInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Overlay.h"
#include "engine/SceneManager.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/SdlRenderer.h"

DesktopInput::DesktopInput(SdlRenderer& renderer) : renderer_(renderer) {}

void DesktopInput::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
}

// The motion sensor is left out: its tilt is not scaled by this setting.
void DesktopInput::setSensitivity(double sensitivity) {
    keys_.setSensitivity(sensitivity);
    mouse_.setSensitivity(sensitivity);
    stick_.setSensitivity(sensitivity);
}

void DesktopInput::setLive(bool live) {
    live_ = live;
    // While not live, the release of a key or mouse button is ignored, so whatever is held now
    // would otherwise go on leaning.
    if (!live_) {
        letGo();
    }
}

void DesktopInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        engine_->requestQuit(0);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
        break;
    case SDL_TEXTINPUT:
        // The text of a key that closed the overlay is not typed either.
        if (live_ && !textTaken_ && controls_ != nullptr && controls_->wantsText()) {
            controls_->onText(event.text.text);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (live_) {
            mouseButton(event);
        }
        break;
    case SDL_MOUSEMOTION:
        if (live_) {
            mouse_.moveTo(event.motion.x);
        }
        break;
    // Opened and closed even while not live, so the set of controllers is right when input goes
    // live again.
    case SDL_CONTROLLERDEVICEADDED:
        pads_.open(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        pads_.close(event.cdevice.which);
        // Levelled first, so that the steering is worked out again without this controller; erased
        // after, because stick() would put the entry back.
        stick(event.cdevice.which, 0.0);
        sticks_.erase(event.cdevice.which);
        // The sample is dropped only if this controller gave the latest one.
        if (event.cdevice.which == motionPad_) {
            motion_.reset();
            motionPad_ = -1;
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (live_) {
            button(event.cbutton.button);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (live_ && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            // The axis reaches down to -32768, a little past -1 after the division; stick() clamps
            // it.
            stick(event.caxis.which, event.caxis.value / 32767.0);
        }
        break;
    case SDL_CONTROLLERSENSORUPDATE:
        if (live_ && event.csensor.sensor == SDL_SENSOR_ACCEL) {
            motion_.setSample(event.csensor.data[0], event.csensor.data[1], event.csensor.data[2]);
            motionPad_ = event.csensor.which;
        }
        break;
    case SDL_WINDOWEVENT:
        window(event.window.event);
        break;
    default:
        break;
    }
}

// False means an unknown name, not that the key had no effect. The event's repeat stays 0, so
// every injected press counts as a fresh one.
bool DesktopInput::injectKey(const std::string& name, bool down) {
    const KeyBinding* binding = keyNamed(name);
    if (binding == nullptr) {
        return false;
    }
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = binding->keycode;
    handle(event);
    return true;
}

bool DesktopInput::injectButton(const std::string& name, bool down) {
    const ButtonBinding* binding = buttonNamed(name);
    if (binding == nullptr) {
        return false;
    }
    SDL_Event event{};
    // handle acts on the press alone; a release passes through without effect.
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = -1;  // a controller of its own
    event.cbutton.button = static_cast<Uint8>(binding->button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    handle(event);
    return true;
}

void DesktopInput::injectStick(double x) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    // Injected values share the entry -1 in sticks_ and compete with real controllers there.
    event.caxis.which = -1;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // Scaled by the number handle divides by, so -1 becomes -32767 and comes back as exactly -1.
    event.caxis.value = static_cast<Sint16>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0));
    handle(event);
}

void DesktopInput::injectMotion(double x, double y, double z) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERSENSORUPDATE;
    event.csensor.which = -1;
    event.csensor.sensor = SDL_SENSOR_ACCEL;
    event.csensor.data[0] = static_cast<float>(x);
    event.csensor.data[1] = static_cast<float>(y);
    event.csensor.data[2] = static_cast<float>(z);
    handle(event);
}

void DesktopInput::injectText(const std::string& utf8) {
    // An SDL text event holds up to 31 bytes; longer texts come in pieces
    // cut between characters.
    const std::size_t capacity = sizeof(SDL_TextInputEvent::text) - 1;
    std::size_t from = 0;
    while (from < utf8.size()) {
        std::size_t to = std::min(utf8.size(), from + capacity);
        const std::size_t cut = to;
        // Steps back to the start of a character: in 20 characters of two bytes each, the cut at
        // 31 falls inside one and moves to 30, leaving 10 bytes for the next piece.
        while (to < utf8.size() && to > from &&
               (static_cast<unsigned char>(utf8[to]) & 0xC0) == 0x80) {
            --to;
        }
        if (to == from) {
            to = cut;  // not UTF-8 at all: cut anywhere
        }
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        utf8.copy(event.text.text, to - from, from);
        handle(event);
        from = to;
    }
}

void DesktopInput::key(int keycode, bool down, bool repeat) {
    const KeyBinding* binding = bindingForKey(keycode);
    // Comes before the tests of live_ and the overlay, so it works in any state. Repeats are
    // skipped, or a held key would keep switching.
    if (binding != nullptr && binding->acts && binding->action == ControlAction::Fullscreen) {
        if (down && !repeat) {
            renderer_.toggleFullscreen();
        }
        return;
    }
    if (!live_) {
        return;
    }
    // Any key closes the overlay (a key held from before, repeating, does
    // not): it goes no further.
    if (down) {
        // Set anew at each press while live. SDL sends a key's text after its press, so handle can
        // still tell that this text belongs to a key the overlay took.
        textTaken_ = overlayHolds();
        if (textTaken_) {
            if (!repeat) {
                dismissOverlay();
            }
            return;
        }
    }
    if (binding == nullptr) {
        return;
    }
    // While a name is typed, A and D type letters and lean nothing.
    const bool typing = controls_ != nullptr && controls_->wantsText() && typesText(keycode);
    // A release counts even while typing: the key may have gone down before the text field opened,
    // and would lean on without it.
    if (binding->tilt != TiltKey::None && (!down || !typing)) {
        if (binding->tilt == TiltKey::Left) {
            keys_.setLeft(down);
        } else {
            keys_.setRight(down);
        }
    }
    if (down && !repeat && binding->acts && !typing) {
        act(binding->action);
    }
}

void DesktopInput::mouseButton(const SDL_Event& event) {
    // With a logical size SDL reports the pointer in game points.
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_LEFT) {
        const Point at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (down) {
            engine_->touchBegan(at);
        } else {
            engine_->touchEnded(at);
        }
    } else if (event.button.button == SDL_BUTTON_RIGHT) {
        // The press that closes the overlay does not also grab the mouse for steering.
        if (down && overlayTakes()) {
            return;
        }
        if (down && controls_ != nullptr && controls_->racing()) {
            mouse_.grab(event.button.x, engine_->scenes().getWinSize().width);
            // Dragged past the window's edge, the pointer still reports.
            SDL_CaptureMouse(SDL_TRUE);
        } else if (!down) {
            dropMouse();
        }
    }
}

void DesktopInput::dropMouse() {
    // The capture is given back only if a grab took it, so this may be called at any time.
    if (mouse_.grabbed()) {
        mouse_.letGo();
        SDL_CaptureMouse(SDL_FALSE);
    }
}

bool DesktopInput::overlayHolds() const {
    const Overlay* overlay = engine_->overlay();
    return overlay != nullptr && overlay->holdsInput();
}

void DesktopInput::dismissOverlay() {
    engine_->overlay()->dismiss();
    // Done at once, before pollEvents hands over the next event.
    engine_->scenes().applyPendingScene();
}

// True means the press was used up by closing the overlay and must do nothing more.
bool DesktopInput::overlayTakes() {
    if (!overlayHolds()) {
        return false;
    }
    dismissOverlay();
    return true;
}

void DesktopInput::button(int button) {
    if (overlayTakes()) {
        return;
    }
    if (const ButtonBinding* binding = bindingForButton(button)) {
        act(binding->action);
    }
}

// Calibration and fullscreen are dealt with here and work without controls_; other actions are
// dropped when there is none.
void DesktopInput::act(ControlAction action) {
    if (action == ControlAction::Calibrate) {
        motion_.calibrate();
    } else if (action == ControlAction::Fullscreen) {
        renderer_.toggleFullscreen();
    } else if (controls_ != nullptr) {
        controls_->onAction(action);
    }
}

void DesktopInput::stick(int instance, double x) {
    sticks_[instance] = std::clamp(x, -1.0, 1.0);
    // Of several controllers, the one pushed furthest steers.
    double steer = 0.0;
    for (const auto& entry : sticks_) {
        // Sides are compared by size alone: with 0.4 and -0.7 the steering is -0.7. In a tie the
        // lower instance number wins.
        if (std::fabs(entry.second) > std::fabs(steer)) {
            steer = entry.second;
        }
    }
    stick_.setStick(steer);
}

void DesktopInput::window(int windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The window's pixels are gone or letterboxed anew: draw again.
        engine_->invalidateFrame();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
        // A window without focus may never hear of the release, so everything held is let go, live
        // or not.
        letGo();
        if (live_) {
            background();
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_SHOWN:
        if (live_) {
            foreground();
        }
        break;
    default:
        break;
    }
}

void DesktopInput::background() {
    // Losing focus and being minimized can come one after the other; the flag makes the engine
    // hear of it once.
    if (!inBackground_) {
        inBackground_ = true;
        engine_->enterBackground();
    }
}

void DesktopInput::foreground() {
    if (inBackground_) {
        inBackground_ = false;
        engine_->enterForeground();
    }
}

// The motion sensor is not touched, as it reports a position rather than something held down. A
// stick still pushed counts again at its next axis event.
void DesktopInput::letGo() {
    keys_.setLeft(false);
    keys_.setRight(false);
    dropMouse();
    for (auto& entry : sticks_) {
        entry.second = 0.0;
    }
    stick_.setStick(0.0);
}

void DesktopInput::stepTilt(double dt) {
    // A popup opened or the race ended under the held button: level again.
    if (mouse_.grabbed() && (controls_ == nullptr || !controls_->racing())) {
        dropMouse();
    }
    const bool leaning = keys_.active() || mouse_.active() || stick_.active() || motion_.active();
    // held_ lets one more tilt through after the last input stops leaning, to pass on where that
    // leaves the sum; after it nothing is sent until something leans again.
    if (!leaning && !held_) {
        return;
    }
    const double x = keys_.step(dt) + mouse_.step(dt) + stick_.step(dt) + motion_.step(dt);
    // Inputs add up but cannot pass full tilt: 0.8 from the keys and 0.5 from the stick give 1.0.
    // The -1.0 is gravity on a device lying flat.
    engine_->holdTilt(Acceleration{std::clamp(x, -1.0, 1.0), 0.0, -1.0});
    held_ = leaning;
}
