// A player with only a keyboard, or only a gamepad, goes from the intro
// through a race and a record to both score screens. Keys and buttons go in
// through the engine's device path and come out as touches on the screens.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <functional>
#include <string>
#include <utility>

#include "app/InputScript.h"
#include "app/ScreenControls.h"
#include "app/ScriptPlayer.h"
#include "core/Configuracion.h"
#include "engine/SettingsStore.h"
#include "engine/TextLabel.h"
#include "popups/PopupRecord.h"
#include "race/TolvoScene.h"
#include "screens/BestScores.h"
#include "tests/support/GameHarness.h"

namespace {

// How a player leans the device: -1 left, 0 level, 1 right.
using Lean = std::function<void(Engine&, int direction)>;

void pressKey(Engine& engine, const char* key) {
    ASSERT_TRUE(engine.injectKey(key, true)) << key;
    engine.injectKey(key, false);
}

void leanKeys(Engine& engine, int direction) {
    engine.injectKey("Left", direction < 0);
    engine.injectKey("Right", direction > 0);
}

void pressButton(Engine& engine, const char* button) {
    ASSERT_TRUE(engine.injectButton(button, true)) << button;
    engine.injectButton(button, false);
}

void leanStick(Engine& engine, int direction) { engine.injectStick(direction); }

// The keys' lean builds up over half a second; the stick's is there at once.
const std::vector<std::pair<int, int>> kByKeys = {{0, -1}, {60, 0}, {100, 1}, {190, 0}, {300, -1}};
const std::vector<std::pair<int, int>> kByStick = {{0, -1}, {45, 0}, {105, 1}, {195, 0}, {255, -1}};

class PlayWithoutMouse : public ::testing::Test {
protected:
    PlayWithoutMouse() : controls_(game_.engine()) { game_.engine().setControls(&controls_); }
    ~PlayWithoutMouse() override { game_.engine().setControls(nullptr); }

    TolvoScene* race() { return game_.runningLayer<TolvoScene>(); }

    // Course 0 from the start: left off the top, right off the middle
    // platform, left again to the finish. Each change: frame (1/60 s) and
    // direction.
    using Changes = std::vector<std::pair<int, int>>;
    void driveCourseZero(const Lean& lean, const Changes& changes) {
        int frame = 0;
        for (const auto& change : changes) {
            game_.advance(change.first - frame);
            frame = change.first;
            lean(game_.engine(), change.second);
        }
        ASSERT_TRUE(game_.advanceUntil(
            [&] { return race()->modoVista != TolvoScene::VISTA_JUEGO; }, 1200));
        lean(game_.engine(), 0);
    }

    std::string storedName() { return game_.store().getStringForKey("SCO00-00-00N"); }

    GameHarness game_;
    ScreenControls controls_;
};

TEST_F(PlayWithoutMouse, KeyboardOnly) {
    Engine& engine = game_.engine();
    ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
    pressKey(engine, "Return");
    ASSERT_EQ(game_.screenName(), "SelEscenario");
    game_.advance(30);
    pressKey(engine, "Return");
    ASSERT_EQ(game_.screenName(), "TolvoScene");

    // Pause and continue, then race.
    pressKey(engine, "P");
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_PAUSA);
    pressKey(engine, "P");
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_JUEGO);
    driveCourseZero(leanKeys, kByKeys);
    ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_RECORD);

    // The name is typed; Backspace deletes; Space types a space, not accept.
    EXPECT_TRUE(controls_.wantsText());
    engine.injectText("Anx");
    pressKey(engine, "Backspace");
    engine.injectText("a ñ9");
    EXPECT_EQ(race()->popupRecord->etiquetaNombre->getString(), "Ana ñ9");
    pressKey(engine, "Space");
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_RECORD);
    pressKey(engine, "Return");
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_CONGRAT);
    EXPECT_EQ(storedName(), "Ana ñ9");

    pressKey(engine, "Escape");
    ASSERT_EQ(game_.screenName(), "SelEscenario");
    pressKey(engine, "H");
    ASSERT_EQ(game_.screenName(), "HighScores");
    EXPECT_NE(game_.findLabel("01. Ana ñ9  "), nullptr);
    pressKey(engine, "Escape");
    ASSERT_EQ(game_.screenName(), "SelEscenario");
    pressKey(engine, "Escape");
    ASSERT_EQ(game_.screenName(), "MenuPrincipal");
    pressKey(engine, "H");
    ASSERT_EQ(game_.screenName(), "BestScores");
    EXPECT_NE(game_.findLabel("Ana ñ9"), nullptr);
    pressKey(engine, "Escape");
    EXPECT_EQ(game_.screenName(), "MenuPrincipal");
}

TEST_F(PlayWithoutMouse, GamepadOnly) {
    Engine& engine = game_.engine();
    ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
    pressButton(engine, "a");
    ASSERT_EQ(game_.screenName(), "SelEscenario");
    game_.advance(30);
    pressButton(engine, "a");
    ASSERT_EQ(game_.screenName(), "TolvoScene");

    pressButton(engine, "start");
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_PAUSA);
    pressButton(engine, "start");
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_JUEGO);
    driveCourseZero(leanStick, kByStick);
    ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_RECORD);

    // Up steps the last letter on (from none: A), right adds an A, down
    // steps back (from A round to 9), left deletes.
    for (const char* b : {"dpup", "dpup", "dpright", "dpdown", "dpright", "dpright", "dpleft"}) {
        pressButton(engine, b);
    }
    EXPECT_EQ(race()->popupRecord->etiquetaNombre->getString(), "B9A");
    pressButton(engine, "start");
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_CONGRAT);
    EXPECT_EQ(storedName(), "B9A");

    pressButton(engine, "b");
    ASSERT_EQ(game_.screenName(), "SelEscenario");
    pressButton(engine, "y");
    ASSERT_EQ(game_.screenName(), "HighScores");
    EXPECT_NE(game_.findLabel("01. B9A  "), nullptr);
    pressButton(engine, "b");
    pressButton(engine, "b");
    ASSERT_EQ(game_.screenName(), "MenuPrincipal");
    pressButton(engine, "y");
    ASSERT_EQ(game_.screenName(), "BestScores");
    EXPECT_NE(game_.findLabel("B9A"), nullptr);
    pressButton(engine, "b");
    EXPECT_EQ(game_.screenName(), "MenuPrincipal");
}

TEST_F(PlayWithoutMouse, MenuKeysTouchTheButtonsTheyName) {
    Engine& engine = game_.engine();
    Configuracion* c = game_.config();
    ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
    pressKey(engine, "K");
    ASSERT_EQ(game_.screenName(), "SelEscenario");
    EXPECT_TRUE(c->modoKids);
    pressKey(engine, "Escape");
    ASSERT_EQ(game_.screenName(), "MenuPrincipal");
    pressKey(engine, "I");
    ASSERT_EQ(game_.screenName(), "Creditos");
    pressKey(engine, "Return");
    ASSERT_EQ(game_.screenName(), "MenuPrincipal");
    pressKey(engine, "M");
    EXPECT_FALSE(c->musicaActiva);
    pressKey(engine, "F");
    EXPECT_FALSE(c->sonidoActivo);
    pressButton(engine, "x");  // the gamepad's Kids
    ASSERT_EQ(game_.screenName(), "SelEscenario");
    pressKey(engine, "Backspace");
    ASSERT_EQ(game_.screenName(), "MenuPrincipal");

    pressKey(engine, "Return");
    ASSERT_EQ(game_.screenName(), "SelEscenario");
    EXPECT_FALSE(c->modoKids);
    struct Step {
        const char* key;
        int course, coin, difficulty;
    };
    const Step steps[] = {
        {"Down", 1, 0, 0}, {"S", 2, 0, 0}, {"Up", 1, 0, 0}, {"Right", 1, 1, 0},
        {"Left", 1, 0, 0}, {"Left", 1, 7, 0}, {"Tab", 1, 7, 1}, {"L", 1, 7, 2},
    };
    for (const Step& step : steps) {
        pressKey(engine, step.key);
        game_.advance(30);  // the wheels turn
        EXPECT_EQ(c->escenario, step.course) << step.key;
        EXPECT_EQ(c->moneda, step.coin) << step.key;
        EXPECT_EQ(c->dificultad, step.difficulty) << step.key;
    }
    pressKey(engine, "H");
    ASSERT_EQ(game_.screenName(), "HighScores");
    pressKey(engine, "Escape");
    ASSERT_EQ(game_.screenName(), "SelEscenario");
    pressKey(engine, "Escape");
    pressKey(engine, "H");
    ASSERT_EQ(game_.screenName(), "BestScores");
    auto* best = game_.runningLayer<BestScores>();
    pressKey(engine, "Right");
    EXPECT_EQ(best->pagina, 1);
    pressKey(engine, "Up");
    EXPECT_EQ(best->pagina, 0);
}

// M and F are the music and sound switches on the credits too, where the
// switches are two squares that show nothing.
TEST_F(PlayWithoutMouse, CreditsKeysWorkTheTwoSwitchSquares) {
    Engine& engine = game_.engine();
    Configuracion* c = game_.config();
    ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
    pressKey(engine, "I");
    ASSERT_EQ(game_.screenName(), "Creditos");
    struct Press {
        const char* key;
        bool music, sound;
    };
    const Press presses[] = {{"M", false, true}, {"F", false, false}, {"M", true, false},
                             {"F", true, true}};
    for (const Press& press : presses) {
        pressKey(engine, press.key);
        EXPECT_EQ(c->musicaActiva, press.music) << press.key;
        EXPECT_EQ(c->sonidoActivo, press.sound) << press.key;
        EXPECT_EQ(game_.screenName(), "Creditos") << press.key;
    }
}

TEST_F(PlayWithoutMouse, RaceKeysTouchTheRaceAndPopupButtons) {
    Engine& engine = game_.engine();
    game_.startRace(0, 0);
    game_.advance(5);
    // Escape pauses a running race; in the pause popup R races again.
    pressKey(engine, "Escape");
    ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_PAUSA);
    game_.advance(30);
    const double paused = race()->relojInicio;
    pressKey(engine, "R");
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_JUEGO);
    EXPECT_GT(race()->relojInicio, paused);  // started again

    // The push buttons spin the coin either way.
    game_.advance(60);
    const float spin = race()->cuerpoMoneda->GetAngularVelocity();
    pressKey(engine, "Q");
    game_.advance(1);
    const float left = race()->cuerpoMoneda->GetAngularVelocity();
    EXPECT_GT(left, spin);
    pressKey(engine, ".");
    pressKey(engine, "E");
    game_.advance(1);
    EXPECT_LT(race()->cuerpoMoneda->GetAngularVelocity(), left);

    // Lost: Return races again; lost again: Escape leaves for the selection.
    for (const char* key : {"Return", "Escape"}) {
        game_.tilt(-0.5);
        ASSERT_TRUE(game_.advanceUntil(
            [&] { return race()->modoVista == TolvoScene::VISTA_GAMEOVER; }, 1200));
        game_.releaseTilt();
        pressKey(engine, key);
    }
    EXPECT_EQ(game_.screenName(), "SelEscenario");
}

// R in a running race does what P and then R do: the same sounds, events
// and touches, the coin back at the start and the clock from zero.
TEST_F(PlayWithoutMouse, RInARunningRaceRacesAgainAsPauseThenRestartDo) {
    struct Run {
        std::vector<std::string> sounds, events;
        float clockMs = -1;
        b2Vec2 coin;
    };
    auto race = [this](const std::string& text) {
        game_.startRace(0, 0);
        game_.clearLog();
        const ScriptParse script = parseInputScript(text);
        EXPECT_TRUE(script.ok) << script.error;
        ScriptPlayer player(script.events);
        for (int frame = 0; frame <= 120; ++frame) {
            player.runFrame(game_.engine(), frame);
            game_.advance(1);
        }
        Run run;
        run.sounds = game_.playedSounds();
        run.events = game_.events();
        TolvoScene* t = this->race();
        run.clockMs = t->configuracion->actualizarCrono(t->relojInicio, t->relojActual, 0).milisegundos;
        run.coin = t->cuerpoMoneda->GetPosition();
        EXPECT_EQ(t->modoVista, TolvoScene::VISTA_JUEGO);
        return run;
    };
    const Run byR = race("30 key Left down\n90 key Left up\n120 press R\n");
    ASSERT_FALSE(byR.sounds.empty());
    EXPECT_EQ(byR.sounds.back(), "PX-KT-SStart.ogg") << "no start sound at the restart";
    EXPECT_LE(byR.clockMs, 20.0f) << "the clock did not start again";
    const Run byPause = race("30 key Left down\n90 key Left up\n120 press P\n120 press R\n");
    EXPECT_EQ(byR.sounds, byPause.sounds);
    EXPECT_EQ(byR.events, byPause.events);
    EXPECT_EQ(byR.clockMs, byPause.clockMs);
    EXPECT_EQ(byR.coin.x, byPause.coin.x);
    EXPECT_EQ(byR.coin.y, byPause.coin.y);
    // The coin rolled before and stands at the start again.
    const Run still = race("");
    EXPECT_EQ(byR.coin.x, still.coin.x);
}

TEST_F(PlayWithoutMouse, TypingANameNeverActs) {
    Engine& engine = game_.engine();
    game_.startRace(0, 0);
    driveCourseZero(leanKeys, kByKeys);
    ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_RECORD);
    // Keys that act elsewhere type here (their text comes as text input).
    for (const char* key : {"R", "Q", "P", "H", "Space", "A", "D"}) {
        pressKey(engine, key);
        EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_RECORD) << key;
    }
    pressKey(engine, "Escape");  // the back button of the record popup deletes
    engine.injectText("Zoé");     // é is not on the keyboard: Backspace takes the o
    pressKey(engine, "Backspace");
    engine.injectText("ora");
    EXPECT_EQ(race()->popupRecord->etiquetaNombre->getString(), "Zora");
    engine.injectText(std::string(40, '\x80'));  // no characters at all, in two pieces
    engine.injectText("\xC3");
    EXPECT_EQ(race()->popupRecord->etiquetaNombre->getString(), "Zora");
    pressKey(engine, "Keypad Enter");
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_CONGRAT);
    // Congratulations: N is the next course.
    pressKey(engine, "N");
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_JUEGO);
    EXPECT_EQ(game_.config()->escenario, 1);
}

TEST_F(PlayWithoutMouse, AMotionControllerLeansLikeThePhoneAndCalibrates) {
    Engine& engine = game_.engine();
    std::vector<double> held;
    engine.setInputObserver([&](const EngineInput& input) {
        if (input.kind == EngineInput::HoldTilt) {
            held.push_back(input.reading.x);
        }
    });
    game_.startRace(0, 0);
    const double g = 9.80665;
    const double roll = 0.25;  // left hand down
    engine.injectMotion(g * std::sin(roll), g * std::cos(roll), 0.0);
    game_.advance(30);
    ASSERT_FALSE(held.empty());
    EXPECT_NEAR(held.back(), -std::sin(roll), 1e-4);
    EXPECT_LT(race()->mundo->GetGravity().x, 0.0f);  // the coin is pulled left
    pressButton(engine, "back");  // held like this is level now
    game_.advance(30);
    EXPECT_NEAR(held.back(), 0.0, 1e-4);
    engine.injectMotion(0.0, g, 0.0);  // rolled back: to the right of level
    game_.advance(30);
    EXPECT_NEAR(held.back(), std::sin(roll), 1e-4);
    pressKey(engine, "C");
    game_.advance(30);
    EXPECT_NEAR(held.back(), 0.0, 1e-4);
    engine.setInputObserver(nullptr);
}

}  // namespace
