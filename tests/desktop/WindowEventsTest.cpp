// The game in a window (SDL's dummy video driver): what the window and the
// devices report reaches the game as the desktop promises.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/QuickRace.h"
#include "app/ScreenControls.h"
#include "core/GameApplication.h"
#include "engine/Engine.h"
#include "platform/sdl/SdlPlatform.h"
#include "engine/EventLog.h"
#include "engine/Rect.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/SqliteSettingsStore.h"
#include "race/TolvoScene.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"
#include "tests/support/TempFolder.h"

namespace {

class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ready());
        dataDir_ = folder_.path();
        EngineOptions options;
        options.windowWidth = 640;
        options.windowHeight = 480;
        options.assetDir = TOLVO_ASSET_DIR;
        options.dataDir = dataDir_;
        engine_ = std::make_unique<Engine>(options, SdlPlatform::window(options));
        controls_ = std::make_unique<ScreenControls>(*engine_);
        engine_->setControls(controls_.get());
        game_ = std::make_unique<GameApplication>();
        game_->run();
        window_ = SDL_GetWindowID(static_cast<SdlRenderer&>(engine_->renderer()).window());
    }
    void TearDown() override {
        engine_->setControls(nullptr);
        engine_->scenes().purge();
        game_.reset();
        controls_.reset();
        engine_.reset();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
    }

    void push(SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        engine_->pollEvents();
    }
    void pushWindow(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = window_;
        push(event);
    }
    void pushClick(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.windowID = window_;
        event.button.x = x;
        event.button.y = y;
        push(event);
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        push(event);
    }
    void pushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = window_;
        event.key.keysym.sym = key;
        push(event);
        event.type = SDL_KEYUP;
        push(event);
    }
    // Frames of 1/60 s each, however fast the test runs them.
    void frame() { engine_->stepFrame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    template <typename Screen>
    bool showing() const {
        return dynamic_cast<Screen*>(engine_->scenes().getRunningLayer()) != nullptr;
    }
    bool onMenu() const { return showing<MenuPrincipal>(); }
    void toMenu() {
        for (int i = 0; i < 2000 && !onMenu(); ++i) {
            frame();
        }
        ASSERT_TRUE(onMenu());
    }
    TolvoScene* race() const {
        return dynamic_cast<TolvoScene*>(engine_->scenes().getRunningLayer());
    }
    int logged(const std::string& action) const {
        int n = 0;
        for (const EventLog::SoundRequest& r : engine_->log().sounds()) {
            n += r.action == action ? 1 : 0;
        }
        return n;
    }

    TempFolder folder_{"tolvo-window"};
    std::string dataDir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScreenControls> controls_;
    std::unique_ptr<GameApplication> game_;
    Uint32 window_ = 0;
};

TEST_F(WindowEvents, LeavingTheWindowPausesARunningRaceAndComingBackRestartsTheLoop) {
    const Uint8 pairs[][2] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
    };
    for (const auto& pair : pairs) {
        startQuickRace(*game_, 0, 0, false, 0);
        frames(10);
        ASSERT_NE(race(), nullptr);
        ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_JUEGO);
        const int paused = logged("pauseMusic");
        const int resumed = logged("resumeMusic");
        pushWindow(pair[0]);
        EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_PAUSA) << int(pair[0]);
        EXPECT_FALSE(engine_->scenes().isAnimating());
        EXPECT_EQ(logged("pauseMusic"), paused + 1);
        pushWindow(pair[0]);  // told twice: still one trip to the background
        EXPECT_EQ(logged("pauseMusic"), paused + 1);
        pushWindow(pair[1]);
        EXPECT_TRUE(engine_->scenes().isAnimating());
        EXPECT_EQ(logged("resumeMusic"), resumed + 1);
        EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_PAUSA);  // until the player continues
    }
}

TEST_F(WindowEvents, WhatChangesTheWindowsPictureRedrawsAStillMenu) {
    const struct {
        const char* name;
        std::function<void()> event;
    } cases[] = {
        {"exposed", [this] { pushWindow(SDL_WINDOWEVENT_EXPOSED); }},
        {"resized", [this] { pushWindow(SDL_WINDOWEVENT_SIZE_CHANGED); }},
        {"back from the background",
         [this] {
             pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
             pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
         }},
        // Only the switch's picture changes, in the same place.
        {"sound switch clicked",
         [this] {
             auto* menu = dynamic_cast<MenuPrincipal*>(engine_->scenes().getRunningLayer());
             const Point p = engine_->scenes().convertToView(
                 Point(menu->rectSonido.getMidX(), menu->rectSonido.getMidY()));
             pushClick(static_cast<int>(p.x), static_cast<int>(p.y));
         }},
    };
    toMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frames(10);
        const std::int64_t still = engine_->drawnFrames();
        frames(30);
        ASSERT_EQ(engine_->drawnFrames(), still);
        c.event();
        frame();
        EXPECT_EQ(engine_->drawnFrames(), still + 1);
    }
}

TEST_F(WindowEvents, AClickIsATouchAtThePointer) {
    toMenu();
    auto* menu = dynamic_cast<MenuPrincipal*>(engine_->scenes().getRunningLayer());
    const Point play = engine_->scenes().convertToView(
        Point(menu->rectJugar.getMidX(), menu->rectJugar.getMidY()));
    pushClick(static_cast<int>(play.x), static_cast<int>(play.y));
    EXPECT_TRUE(showing<SelEscenario>());
}

TEST_F(WindowEvents, TheRightButtonHeldSteersARaceAndTheLeftOneStillTouches) {
    double lean = 0.0;
    engine_->setInputObserver([&](const EngineInput& input) {
        if (input.kind == EngineInput::HoldTilt) {
            lean = input.reading.x;
        }
    });
    auto mouse = [&](Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = window_;
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = button != 0 ? SDL_BUTTON(button) : 0;
        } else {
            event.button.windowID = window_;
            event.button.button = button;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        push(event);
    };
    const int width = 640;  // a full lean a quarter of it away: 160 points
    struct Step {
        Uint32 type;
        Uint8 button;
        int x;
        double lean;  // after 30 frames
        const char* what;
    };
    const Step inRace[] = {
        {SDL_MOUSEMOTION, 0, 600, 0.0, "the pointer alone leans nothing"},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 0.0, "pressed: level where it went down"},
        {SDL_MOUSEMOTION, SDL_BUTTON_RIGHT, 380, 0.25, "half the sweep right: half a lean"},
        {SDL_MOUSEMOTION, SDL_BUTTON_RIGHT, 260, -0.125, "a quarter left of the start"},
        {SDL_MOUSEMOTION, SDL_BUTTON_RIGHT, -200, -0.5, "past the sweep, out of the window"},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, -200, 0.0, "let go: level"},
        {SDL_MOUSEMOTION, 0, 500, 0.0, "no button: nothing"},
    };
    startQuickRace(*game_, 0, 0, false, 0);
    frames(10);
    ASSERT_NE(race(), nullptr);
    ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_JUEGO);
    for (const Step& step : inRace) {
        mouse(step.type, step.button, step.x, 200);
        frames(30);
        EXPECT_NEAR(lean, step.lean, 1e-3) << step.what;
        ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_JUEGO) << step.what;
    }
    ASSERT_EQ(width, static_cast<int>(engine_->scenes().getWinSize().width));

    // Steering, a left click on the pause button pauses; the lean levels
    // and a drag over the pause popup leans nothing.
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 200);
    mouse(SDL_MOUSEMOTION, SDL_BUTTON_RIGHT, 460, 200);
    frames(30);
    EXPECT_NEAR(lean, 0.5, 1e-3);
    const Rect& pausa = race()->rectPausa;
    const Point button = engine_->scenes().convertToView(Point(pausa.getMidX(), pausa.getMidY()));
    pushClick(static_cast<int>(button.x), static_cast<int>(button.y));
    ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_PAUSA);
    frames(30);
    EXPECT_NEAR(lean, 0.0, 1e-3);
    mouse(SDL_MOUSEMOTION, SDL_BUTTON_RIGHT, 100, 200);
    frames(30);
    EXPECT_NEAR(lean, 0.0, 1e-3);
    // Back in the race, the button still held from before steers no more.
    pushKey(SDLK_p);
    ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_JUEGO);
    mouse(SDL_MOUSEMOTION, SDL_BUTTON_RIGHT, 600, 200);
    frames(30);
    EXPECT_NEAR(lean, 0.0, 1e-3);
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 600, 200);
    engine_->setInputObserver(nullptr);
}

TEST_F(WindowEvents, ClosingQuitsWithTheStoreFlushed) {
    engine_->settings().setStringForKey("SCO00-00-00N", "Closed");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_TRUE(engine_->quitRequested());
    EXPECT_EQ(engine_->exitStatus(), 0);
    SqliteSettingsStore other(dataDir_);
    EXPECT_EQ(other.getStringForKey("SCO00-00-00N"), "Closed");
}

TEST_F(WindowEvents, AReplayTakesNoInputFromTheWindow) {
    toMenu();
    engine_->setLiveInput(false);
    auto* menu = dynamic_cast<MenuPrincipal*>(engine_->scenes().getRunningLayer());
    const Point play = engine_->scenes().convertToView(
        Point(menu->rectJugar.getMidX(), menu->rectJugar.getMidY()));
    pushClick(static_cast<int>(play.x), static_cast<int>(play.y));
    pushKey(SDLK_RETURN);
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(onMenu());
    EXPECT_TRUE(engine_->scenes().isAnimating());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(WindowEvents, AGamepadPluggedInLaterPlaysAndItsStickTilts) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        GTEST_SKIP() << "no game controller support: " << SDL_GetError();
    }
    // The dummy video driver gives the window no keyboard focus, and SDL
    // keeps a controller's presses from a window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    toMenu();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                 SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    engine_->pollEvents();  // the controller arrives and is opened
    std::vector<double> held;
    engine_->setInputObserver([&](const EngineInput& input) {
        if (input.kind == EngineInput::HoldTilt) {
            held.push_back(input.reading.x);
        }
    });

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    engine_->pollEvents();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    engine_->pollEvents();
    EXPECT_TRUE(showing<SelEscenario>());

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    engine_->pollEvents();
    frames(30);
    ASSERT_FALSE(held.empty());
    EXPECT_NEAR(held.back(), -0.5, 1e-3);

    // Unplugged while pushed over: back to level, not stuck leaning.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    engine_->pollEvents();
    frames(30);
    EXPECT_EQ(held.back(), 0.0);
    engine_->setInputObserver(nullptr);
}

}  // namespace
