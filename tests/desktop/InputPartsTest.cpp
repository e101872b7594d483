// The desktop's input pieces on their own: which key does what, and how keys,
// stick and a controller's accelerometer lean the device.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/sdl/KeyMap.h"
#include "platform/sdl/KeyboardTilt.h"
#include "platform/sdl/MotionTilt.h"
#include "platform/sdl/StickTilt.h"

namespace {

using A = ControlAction;

TEST(KeyMap, KeysActAndLeanAsListed) {
    struct Case {
        int keycode;
        bool acts;
        A action;
        TiltKey tilt;
    };
    const Case cases[] = {
        {SDLK_LEFT, true, A::Left, TiltKey::Left},
        {SDLK_RIGHT, true, A::Right, TiltKey::Right},
        {SDLK_a, false, A::Confirm, TiltKey::Left},
        {SDLK_d, false, A::Confirm, TiltKey::Right},
        {SDLK_RETURN, true, A::Confirm, TiltKey::None},
        {SDLK_KP_ENTER, true, A::Confirm, TiltKey::None},
        {SDLK_SPACE, true, A::Confirm, TiltKey::None},
        {SDLK_ESCAPE, true, A::Back, TiltKey::None},
        {SDLK_BACKSPACE, true, A::Back, TiltKey::None},
        {SDLK_p, true, A::Pause, TiltKey::None},
        {SDLK_z, true, A::Zoom, TiltKey::None},
        {SDLK_g, true, A::Ghost, TiltKey::None},
        {SDLK_q, true, A::PushLeft, TiltKey::None},
        {SDLK_e, true, A::PushRight, TiltKey::None},
        {SDLK_r, true, A::Restart, TiltKey::None},
        {SDLK_n, true, A::NextCourse, TiltKey::None},
        {SDLK_UP, true, A::Up, TiltKey::None},
        {SDLK_DOWN, true, A::Down, TiltKey::None},
        {SDLK_TAB, true, A::Difficulty, TiltKey::None},
        {SDLK_h, true, A::Scores, TiltKey::None},
        {SDLK_k, true, A::Kids, TiltKey::None},
        {SDLK_c, true, A::Calibrate, TiltKey::None},
        {SDLK_F11, true, A::Fullscreen, TiltKey::None},
        {SDLK_F1, true, A::Help, TiltKey::None},
    };
    for (const Case& c : cases) {
        const KeyBinding* b = bindingForKey(c.keycode);
        ASSERT_NE(b, nullptr) << SDL_GetKeyName(c.keycode);
        EXPECT_EQ(b->acts, c.acts) << b->name;
        if (c.acts) {
            EXPECT_EQ(b->action, c.action) << b->name;
        }
        EXPECT_EQ(b->tilt, c.tilt) << b->name;
    }
    EXPECT_EQ(bindingForKey(SDLK_F2), nullptr);
    EXPECT_EQ(bindingForKey(SDLK_x), nullptr);
}

TEST(KeyMap, ButtonsAct) {
    struct Case {
        int button;
        A action;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, A::Confirm},
        {SDL_CONTROLLER_BUTTON_B, A::Back},
        {SDL_CONTROLLER_BUTTON_X, A::Alternate},
        {SDL_CONTROLLER_BUTTON_Y, A::Extra},
        {SDL_CONTROLLER_BUTTON_START, A::Pause},
        {SDL_CONTROLLER_BUTTON_BACK, A::Calibrate},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, A::PushLeft},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, A::PushRight},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, A::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, A::Right},
    };
    for (const Case& c : cases) {
        const ButtonBinding* b = bindingForButton(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        EXPECT_EQ(b->action, c.action) << b->name;
    }
    EXPECT_EQ(bindingForButton(SDL_CONTROLLER_BUTTON_GUIDE), nullptr);
}

TEST(KeyMap, NamesAreSdlsAndUnique) {
    // Scripts and --help name keys as SDL does, so the names must be SDL's
    // own and lead back to their key.
    std::set<std::string> seen;
    for (const KeyBinding& b : keyBindings()) {
        EXPECT_EQ(std::string(SDL_GetKeyName(b.keycode)), b.name);
        EXPECT_TRUE(seen.insert(b.name).second) << b.name;
        EXPECT_EQ(keyNamed(b.name), &b);
    }
    for (const ButtonBinding& b : buttonBindings()) {
        EXPECT_EQ(std::string(SDL_GameControllerGetStringForButton(
                      static_cast<SDL_GameControllerButton>(b.button))),
                  b.name);
        EXPECT_EQ(buttonNamed(b.name), &b);
    }
    EXPECT_EQ(keyNamed("left"), nullptr);
    EXPECT_EQ(buttonNamed("A"), nullptr);
}

TEST(KeyMap, PrintableKeysTypeText) {
    for (int key : {SDLK_a, SDLK_z, SDLK_0, SDLK_SPACE, SDLK_PERIOD, SDLK_COMMA}) {
        EXPECT_TRUE(typesText(key)) << SDL_GetKeyName(key);
    }
    for (int key : {SDLK_RETURN, SDLK_BACKSPACE, SDLK_ESCAPE, SDLK_TAB, SDLK_LEFT, SDLK_F11,
                    SDLK_KP_ENTER}) {
        EXPECT_FALSE(typesText(key)) << SDL_GetKeyName(key);
    }
}

// Presses of so many frames, then let go: how far the lean got, and how many
// frames it takes to be level again.
TEST(KeyboardTilt, LeanBuildsUpWhileHeldAndSettlesWhenLetGo) {
    const double dt = 1.0 / 60.0;
    struct Case {
        int heldFrames;
        double sensitivity;
        double reached;      // fraction of the full lean
        int framesToLevel;   // after the key is let go
    };
    const Case cases[] = {
        {1, 1, 1.0 / 30, 1},  // a tap: a nudge
        {4, 1, 4.0 / 30, 2},  // at most a quarter
        {8, 1, 8.0 / 30, 4},
        {15, 1, 0.5, 8},
        {30, 1, 1.0, 15},     // half a second: full lean
        {90, 1, 1.0, 15},     // never past it
        {4, 2, 4.0 / 30, 2},  // sensitivity scales the lean, not the times
        {30, 0.5, 1.0, 15},
    };
    for (const Case& c : cases) {
        for (bool right : {true, false}) {
            KeyboardTilt keys;
            keys.setSensitivity(c.sensitivity);
            const double full = KeyboardTilt::kFullLean * c.sensitivity * (right ? 1 : -1);
            right ? keys.setRight(true) : keys.setLeft(true);
            double x = 0.0;
            double last = 0.0;
            for (int f = 0; f < c.heldFrames; ++f) {
                x = keys.step(dt);
                EXPECT_GE(x / full, last / full - 1e-12) << "the lean only grows while held";
                last = x;
            }
            EXPECT_NEAR(x / full, c.reached, 1e-9) << c.heldFrames << " frames x" << c.sensitivity;
            right ? keys.setRight(false) : keys.setLeft(false);
            int frames = 0;
            while (keys.active() && frames < 100) {
                x = keys.step(dt);
                ++frames;
                EXPECT_LE(std::fabs(x), std::fabs(last) + 1e-12) << "back towards level only";
                EXPECT_LE(std::fabs(last - x), std::fabs(full) / 15 + 1e-9) << "no jump to level";
                last = x;
            }
            EXPECT_EQ(frames, c.framesToLevel) << c.heldFrames << " frames x" << c.sensitivity;
            EXPECT_EQ(keys.reading(), 0.0);
        }
    }
}

TEST(KeyboardTilt, TheOtherKeyTurnsTheLeanRoundAndBothCancel) {
    const double dt = 1.0 / 60.0;
    KeyboardTilt keys;
    keys.setRight(true);
    for (int f = 0; f < 30; ++f) keys.step(dt);
    ASSERT_NEAR(keys.reading(), 0.5, 1e-9);
    // Both held: back to level at the returning pace, and it stays there.
    keys.setLeft(true);
    EXPECT_NEAR(keys.step(0.125), 0.25, 1e-9);
    EXPECT_NEAR(keys.step(1.0), 0.0, 1e-12);
    // Left alone: from full right, a quarter second to level and half a
    // second on to full left.
    keys.setLeft(false);
    keys.step(1.0);
    keys.setRight(false);
    keys.setLeft(true);
    EXPECT_NEAR(keys.step(0.25), 0.0, 1e-9);
    EXPECT_NEAR(keys.step(0.25), -0.25, 1e-9);
    // A turn within one step: 0.25 s back and 0.1 s on.
    keys.setLeft(false);
    keys.setRight(true);
    keys.step(0.125);  // -0.25 to level takes 0.125 s
    EXPECT_NEAR(keys.reading(), 0.0, 1e-9);
    keys.setRight(false);
    keys.setLeft(true);
    keys.step(0.1);
    EXPECT_NEAR(keys.reading(), -0.1, 1e-9);
    keys.setLeft(false);
    keys.setRight(true);
    EXPECT_NEAR(keys.step(0.05 + 0.1), 0.1, 1e-9);
    // A smaller sensitivity while leaning fully: back to the new full lean.
    keys.step(1.0);
    keys.setSensitivity(0.5);
    EXPECT_NEAR(keys.step(1.0), 0.25, 1e-9);
}

TEST(StickTilt, DeadZoneThenAStraightLineToFullLean) {
    struct Case {
        double stick;
        double sensitivity;
        double lean;
    };
    const Case cases[] = {
        {0.0, 1, 0.0},   {0.15, 1, 0.0},   {-0.1, 1, 0.0},  {1.0, 1, 0.5},
        {-1.0, 1, -0.5}, {0.575, 1, 0.25}, {-1.0, 2, -1.0}, {1.0, 0.5, 0.25},
        {3.0, 1, 0.5},  // past the end reads as the end
    };
    for (const Case& c : cases) {
        StickTilt stick;
        stick.setSensitivity(c.sensitivity);
        stick.setStick(c.stick);
        EXPECT_NEAR(stick.target(), c.lean, 1e-9) << c.stick << " x" << c.sensitivity;
    }
}

TEST(StickTilt, FollowsQuicklyAndSettlesAtLevel) {
    StickTilt stick;
    stick.setStick(1.0);
    const double dt = 1.0 / 60.0;
    double x = 0.0;
    for (int frame = 0; frame < 6; ++frame) {
        x = stick.step(dt);
    }
    // Six frames (0.1 s) bring it within 5 % of the stick: no lag to feel.
    EXPECT_GT(x, 0.95 * 0.5);
    EXPECT_LT(x, 0.5);
    EXPECT_GT(stick.step(dt), x);  // and it keeps coming, never past
    stick.setStick(0.05);          // inside the dead zone
    for (int frame = 0; frame < 60 && stick.active(); ++frame) {
        stick.step(dt);
    }
    EXPECT_FALSE(stick.active());
    EXPECT_EQ(stick.reading(), 0.0);
}

TEST(MotionTilt, RollingLeftReadsNegativeFromTheLevelTaken) {
    const double g = 9.80665;
    const double roll = 0.3;  // radians, left hand down
    MotionTilt motion;
    EXPECT_FALSE(motion.active());
    EXPECT_EQ(motion.step(0.1), 0.0);
    // Lying flat: level.
    motion.setSample(0.0, g, 0.0);
    EXPECT_TRUE(motion.active());
    EXPECT_NEAR(motion.step(1.0 / 60), 0.0, 1e-12);
    // Rolled left, the controller's up swings towards its right.
    motion.setSample(g * std::sin(roll), g * std::cos(roll), 0.0);
    EXPECT_NEAR(motion.target(), -std::sin(roll), 1e-9);
    EXPECT_LT(motion.step(1.0 / 60), 0.0);
    EXPECT_NEAR(motion.step(1.0), -std::sin(roll), 1e-6);
    // Held tipped towards the player and rolled left the same: the same lean.
    const double pitch = 0.6;
    motion.setSample(g * std::sin(roll), g * std::cos(roll) * std::cos(pitch),
                     g * std::cos(roll) * std::sin(pitch));
    EXPECT_NEAR(motion.target(), -std::sin(roll), 1e-9);
    // Calibrating there makes it level; rolling back right reads positive.
    motion.calibrate();
    EXPECT_NEAR(motion.target(), 0.0, 1e-12);
    motion.setSample(0.0, g, 0.0);
    EXPECT_NEAR(motion.target(), std::sin(roll), 1e-9);
    // Free fall tells nothing; a controller gone reads nothing.
    motion.setSample(0.0, 0.0, 0.0);
    EXPECT_NEAR(motion.target(), std::sin(roll), 1e-9);
    motion.reset();
    EXPECT_FALSE(motion.active());
    EXPECT_EQ(motion.target(), 0.0);
}

}  // namespace
