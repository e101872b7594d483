/*
 * Browser events come in through static callbacks, which get the object back from the user pointer
 * and turn each event into touches, tilt or actions for the engine and its controls. Touches,
 * mouse buttons and sensor readings reach the engine inside the callback, while leaning by keys or
 * mouse is only noted there and becomes tilt when stepTilt runs. Two flags gate the way in: live_
 * shuts out page and injected input alike, and waiting_ holds back new presses from the page but
 * lets releases through. Handlers do nothing for the game until attach has supplied the engine.
 */
#include "platform/web/WebInput.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "platform/phone/PhoneTilt.h"
#include "platform/sdl/KeyMap.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebKeys.h"
#include "platform/web/WebPage.h"

namespace {

const char* const kCanvas = "#canvas";
// Touches get pointer ids from 1: 0 is the mouse's.
const int kFirstTouchPointer = 1;

}  // namespace

WebInput::WebInput(WebCanvas& canvas) : canvas_(canvas) {}

// The page holds this object's address as user data, so each handler set in attach is taken off
// here, on the same target. One left behind would call into a destroyed object.
WebInput::~WebInput() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_devicemotion_callback(nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
}

void WebInput::attach(Engine& engine) {
    engine_ = &engine;
    emscripten_set_touchstart_callback(kCanvas, this, true, &WebInput::onTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, &WebInput::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, &WebInput::onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, true, &WebInput::onMouse);
    // A button let go, or the pointer moved, off the canvas still counts.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebInput::onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                      &WebInput::onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebInput::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebInput::onKey);
    emscripten_set_devicemotion_callback(this, true, &WebInput::onMotion);
    emscripten_set_visibilitychange_callback(this, true, &WebInput::onVisibility);
    WebPage::keepContextMenu();
}

void WebInput::setSensitivity(double sensitivity) {
    keys_.setSensitivity(sensitivity);
    mouse_.setSensitivity(sensitivity);
}

// Turning input off also ends what is held, since later releases are dropped while live_ is false
// and a key or finger would otherwise stay down.
void WebInput::setLive(bool live) {
    live_ = live;
    if (!live_) letGo();
}

EM_BOOL WebInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    WebInput& input = *static_cast<WebInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        // The event also lists fingers that are merely still down. Without this test, a second
        // finger landing would begin the first one's touch again.
        if (event->touches[i].isChanged) {
            input.touch(type, event->touches[i]);
        }
    }
    input.told();
    return EM_TRUE;  // no mouse events made up from the touch, no scrolling
}

void WebInput::touch(int type, const EmscriptenTouchPoint& point) {
    if (!live_ || engine_ == nullptr) return;
    double x = 0.0;
    double y = 0.0;
    canvas_.toPoints(point.targetX, point.targetY, x, y);
    const Point at(static_cast<float>(x), static_cast<float>(y));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (waiting_) return;  // not held: its end is not given either
        engine_->touchBegan(at, pointerFor(point.identifier));
        return;
    }
    const auto held = touches_.find(point.identifier);
    if (held == touches_.end()) return;  // began before we listened
    const int pointer = held->second;
    // The entry goes before the engine is called, so that a letGo set off by the engine's answer
    // cannot end the same pointer twice.
    touches_.erase(held);
    engine_->touchEnded(at, pointer);
}

// Picks the id and records it in touches_, where the touch's end looks it up. Ids are used again:
// with 1 and 2 held, lifting 1 gives the next finger 1.
int WebInput::pointerFor(long identifier) {
    // The smallest id no finger holds now.
    int pointer = kFirstTouchPointer;
    // Map order is not id order, so one pass is not enough. With ids stored as 2, 1 the first pass
    // passes over 2 and moves from 1 to 2, the second moves to 3, and the third finds 3 free.
    for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& entry : touches_) {
            if (entry.second == pointer) {
                ++pointer;
                taken = true;
            }
        }
    }
    touches_[identifier] = pointer;
    return pointer;
}

EM_BOOL WebInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    WebInput& input = *static_cast<WebInput*>(self);
    if (!input.live_ || input.engine_ == nullptr) return EM_FALSE;
    double x = 0.0;
    double y = 0.0;
    input.canvas_.toPoints(event->targetX, event->targetY, x, y);
    const Point at(static_cast<float>(x), static_cast<float>(y));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        input.mouse_.moveTo(x);
        return EM_FALSE;
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    input.told();
    // Only presses stop here. A release goes on, so a touch or a steering drag begun before the
    // wait still ends.
    if (down && input.waiting_) return EM_TRUE;
    if (event->button == 0) {
        if (down) {
            input.engine_->touchBegan(at);
        } else {
            input.engine_->touchEnded(at);
        }
        return EM_TRUE;
    }
    if (event->button == 2) {
        if (down && input.controls_ != nullptr && input.controls_->racing()) {
            input.mouse_.grab(x, input.engine_->scenes().getWinSize().width);
        } else if (!down) {
            // Letting go does not ask whether a race is running, because it may have ended while
            // the button was down.
            input.mouse_.letGo();
        }
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL WebInput::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    WebInput& input = *static_cast<WebInput*>(self);
    const bool taken = input.key(event->key, type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat);
    input.told();
    // EM_TRUE keeps the browser from its own action for the key, so keys the game has no use for
    // still work as browser keys.
    return taken ? EM_TRUE : EM_FALSE;
}

bool WebInput::key(const std::string& name, bool down, bool repeat) {
    if (!live_ || engine_ == nullptr) return false;
    const int code = WebKeys::keycode(name);
    // A bound key counts as taken although nothing is done with it, so the browser does not act on
    // it during the wait.
    if (down && waiting_) return code != 0 && bindingForKey(code) != nullptr;
    const bool typing = controls_ != nullptr && controls_->wantsText();
    bool taken = false;
    // While a name is typed, a character key types its character.
    if (typing && down && WebKeys::isCharacter(name)) {
        controls_->onText(name);
        taken = true;
    }
    // A typed character comes through here too if its key is bound. The typing flag then stops its
    // press from leaning or acting, while its release is still handled.
    if (code != 0 && bindingForKey(code) != nullptr) {
        keycode(code, down, repeat, typing && typesText(code));
        taken = true;
    }
    return taken;
}

// The keycode must have a binding, as the result of the lookup is used at once. Both callers find
// the binding first.
void WebInput::keycode(int keycode, bool down, bool repeat, bool typing) {
    const KeyBinding* binding = bindingForKey(keycode);
    // The page has its own fullscreen (the browser's); calibrating is the
    // game controllers'.
    if (binding->acts && (binding->action == ControlAction::Fullscreen ||
                          binding->action == ControlAction::Calibrate)) {
        return;
    }
    // Releases pass even while typing: a tilt key pressed before the name entry opened would
    // otherwise lean on after it is let go.
    if (binding->tilt != TiltKey::None && (!down || !typing)) {
        if (binding->tilt == TiltKey::Left) {
            keys_.setLeft(down);
        } else {
            keys_.setRight(down);
        }
    }
    // Holding a key down sends repeated presses, and only the first one acts.
    if (down && !repeat && binding->acts && !typing && controls_ != nullptr) {
        controls_->onAction(binding->action);
    }
}

// The result says whether the name is known, even with live input off. Unlike a page key, it types
// no character (injectText does that) and is not held back by waiting_.
bool WebInput::injectKey(const std::string& name, bool down) {
    const KeyBinding* binding = keyNamed(name);
    if (binding == nullptr) return false;
    if (live_) {
        const bool typing = controls_ != nullptr && controls_->wantsText();
        keycode(binding->keycode, down, false, typing && typesText(binding->keycode));
    }
    return true;
}

void WebInput::injectText(const std::string& utf8) {
    if (live_ && controls_ != nullptr && controls_->wantsText()) {
        controls_->onText(utf8);
    }
}

void WebInput::injectMotion(double x, double y, double z) {
    motion(x, y, z, WebPage::orientationAngle());
}

EM_BOOL WebInput::onMotion(int, const EmscriptenDeviceMotionEvent* event, void* self) {
    static_cast<WebInput*>(self)->motion(event->accelerationIncludingGravityX,
                                         event->accelerationIncludingGravityY,
                                         event->accelerationIncludingGravityZ,
                                         WebPage::orientationAngle());
    return EM_FALSE;
}

void WebInput::motion(double x, double y, double z, int orientationAngle) {
    if (!live_ || engine_ == nullptr || hidden_) return;
    // This must be tested apart from zero: NaN compares unequal to 0.0, so the next test would let
    // it through to the engine.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
    // A real sensor at rest still shows gravity, about 9.8 in length, so three exact zeros do not
    // come from a device lying still.
    if (x == 0.0 && y == 0.0 && z == 0.0) return;  // no sensor behind the event
    engine_->tilt(PhoneTilt::toGame(static_cast<float>(x), static_cast<float>(y),
                                    static_cast<float>(z), orientationAngle));
}

EM_BOOL WebInput::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    WebInput& input = *static_cast<WebInput*>(self);
    if (event->hidden) {
        input.pageHidden();
    } else {
        input.pageShown();
    }
    input.told();
    return EM_FALSE;
}

void WebInput::pageHidden() {
    // Done before the early return, as the releases may never reach a hidden page. The hidden_
    // flag then lets a second notice of the same hiding pass without another enterBackground.
    letGo();
    if (hidden_ || engine_ == nullptr) return;
    hidden_ = true;
    if (live_) engine_->enterBackground();
}

void WebInput::pageShown() {
    if (!hidden_ || engine_ == nullptr) return;
    hidden_ = false;
    // No time is made up for the while the page was hidden.
    engine_->restartRealTime();
    if (live_) engine_->enterForeground();
}

void WebInput::letGo() {
    keys_.setLeft(false);
    keys_.setRight(false);
    mouse_.letGo();
    if (engine_ != nullptr) {
        for (const auto& entry : touches_) {
            // Where the finger will lift is not known, so the touch ends at a fixed point with
            // negative coordinates.
            engine_->touchEnded(Point(-1.0f, -1.0f), entry.second);
        }
    }
    // The page may still report these fingers lifting later. With no entry left, touch() ignores
    // that, so no pointer ends twice.
    touches_.clear();
}

void WebInput::told() const {
    if (onInput_) onInput_();
}

void WebInput::stepTilt(double dt) {
    // A popup opened or the race ended under the held button: level again.
    if (mouse_.grabbed() && (controls_ == nullptr || !controls_->racing())) {
        mouse_.letGo();
    }
    // Worked out after the release above, so a drag just ended by a popup is judged by its new
    // state in this same step.
    const bool leaning = keys_.active() || mouse_.active();
    if (leaning) {
        const double x = keys_.step(dt) + mouse_.step(dt);
        // Keys and mouse add up, and the sum is kept within full lean: 0.7 and 0.6 make 1.3, held
        // as 1.0, while -1.0 and 0.4 give -0.6. Level is x = 0 with z = -1.
        engine_->holdTilt(Acceleration{std::clamp(x, -1.0, 1.0), 0.0, -1.0});
        held_ = true;
    } else if (held_) {
        // Level once more, then the motion sensor steers again: a held
        // reading would undo its readings every update.
        engine_->releaseTilt();
        engine_->tilt(Acceleration{0.0, 0.0, -1.0});
        // Cleared so that levelling happens once per lean. Repeated at each step, it would
        // overwrite the sensor's readings.
        held_ = false;
    }
}
