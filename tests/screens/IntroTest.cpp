/*
 * Checks what the intro does between launch and the main menu: it fixes the design size, changes
 * its image, preloads the effects and hands over to the menu. Each test builds its own GameHarness
 * and starts on the intro itself. Timing follows the engine clock, which the tests read in whole
 * seconds and move by hand to start late or to imitate a stall.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Configuracion.h"
#include "engine/Clock.h"
#include "engine/EventLog.h"
#include "engine/Sprite.h"
#include "screens/Intro.h"
#include "tests/support/GameHarness.h"

namespace {

// The clock counts microseconds and the division drops the fraction, so 2999999 still counts as
// second 2.
std::int64_t wholeSeconds() { return Clock::now() / 1000000; }

// Keeps the order and any repeats of the requests, so comparing the result with kEfectos also
// shows that each effect was requested once and in that order.
std::vector<std::string> preloads(const GameHarness& game) {
    std::vector<std::string> files;
    for (const EventLog::SoundRequest& request : game.sounds()) {
        if (request.action == "preload") {
            files.push_back(request.file);
        }
    }
    return files;
}

const std::vector<std::string> kEfectos = {
    "PX-KT-STecla.ogg",  "PX-KT-SClaxon.ogg",  "PX-KT-SPlataforma.ogg", "PX-KT-SCaida.ogg",
    "PX-KT-SFrenazo.ogg", "PX-KT-SAcelera.ogg", "PX-KT-SStart.ogg",      "PX-KT-SMeta.ogg",
    "PX-KT-SDerrape.ogg", "PX-KT-SExplosion.ogg", "PX-KT-SMotor.ogg",
};

}  // namespace

TEST(Intro, FixesTheDesignSizeFromTheFirstImage) {
    GameHarness game;
    Intro* intro = game.runningLayer<Intro>();
    ASSERT_NE(intro, nullptr);
    const Configuracion* c = game.config();
    // The design height follows the image, while the design width is a fixed 1024.
    EXPECT_EQ(c->altoDiseno, intro->spriteIntro1->getContentSize().height);
    EXPECT_EQ(c->anchoDiseno, 1024.0f);
    EXPECT_GT(c->escala, 0.0f);
    EXPECT_TRUE(GameHarness::shown(intro->spriteIntro1));
    EXPECT_FALSE(GameHarness::shown(intro->spriteIntro2));
    EXPECT_EQ(intro->spriteIntro1->getScale(), c->escala);
}

// Walks the intro frame by frame: the second image appears in the first frame
// whose whole-second count exceeds the start by more than 2, the menu in the
// first frame whose count exceeds it by more than 4. The same holds for an
// intro built at launch and one built after 400 days of process life.
TEST(Intro, SwitchesOnWholeSecondsOfTheEngineClock) {
    for (std::int64_t dias : {0, 400}) {
        SCOPED_TRACE(dias);
        GameHarness game;
        if (dias > 0) {
            // The clock is set before the new intro is built, because the intro takes its start
            // time then. 400 days are 34560000 seconds, a range where a 32-bit float can tell only
            // every fourth whole number apart, so a start held with too little precision would
            // move the switches.
            Clock::setMicros(dias * 24 * 3600 * 1000000);
            game.scenes().replaceScene(Intro::scene(game.config()));
            // Puts the new intro in place without running a frame, so the clock still shows its
            // starting second.
            game.scenes().applyPendingScene();
        }
        Intro* intro = game.runningLayer<Intro>();
        ASSERT_NE(intro, nullptr);
        const std::int64_t inicio = static_cast<std::int64_t>(intro->segundosInicio);
        EXPECT_EQ(inicio, wholeSeconds());

        std::int64_t frameImagen = -1;
        std::int64_t segundosImagen = -1;
        // The frame limit ends the loop if the menu never comes.
        while (game.screenName() == "Intro" && game.frame() < 1000) {
            const bool antes = intro->primeraImagen;
            game.advance(1);
            // The intro has been replaced by now, so its pointer must not be read again.
            if (game.screenName() != "Intro") {
                break;
            }
            if (antes && !intro->primeraImagen) {
                frameImagen = game.frame();
                segundosImagen = wholeSeconds();
                EXPECT_FALSE(GameHarness::shown(intro->spriteIntro1));
                EXPECT_TRUE(GameHarness::shown(intro->spriteIntro2));
                EXPECT_EQ(preloads(game), kEfectos);
            } else if (intro->primeraImagen) {
                EXPECT_LE(wholeSeconds(), inicio + 2);
                EXPECT_TRUE(preloads(game).empty());
            }
        }
        ASSERT_EQ(game.screenName(), "MenuPrincipal");
        // Counts are compared, not elapsed time: an intro begun at 7.9 s has start count 7 and
        // changes its image at 10.0 s, after only 2.1 s.
        EXPECT_EQ(segundosImagen, inicio + 3);
        EXPECT_EQ(wholeSeconds(), inicio + 5);
        EXPECT_LT(frameImagen, game.frame());
        // Preloaded once, no music and no banner during the intro.
        EXPECT_EQ(preloads(game), kEfectos);
        ASSERT_FALSE(game.hostCalls().empty());
        EXPECT_EQ(game.hostCalls().front().method, "hideBanner");
    }
}

TEST(Intro, AFrameAfterAStallOnlySwitchesTheImage) {
    GameHarness game;
    Intro* intro = game.runningLayer<Intro>();
    ASSERT_NE(intro, nullptr);
    // Six seconds pass both limits at once, yet a frame takes only one step, so the effects are
    // still preloaded before the menu opens.
    Clock::advance(6 * 1000000);
    game.advance(1);
    ASSERT_EQ(game.screenName(), "Intro");
    EXPECT_FALSE(intro->primeraImagen);
    EXPECT_TRUE(GameHarness::shown(intro->spriteIntro2));
    EXPECT_EQ(preloads(game), kEfectos);
    game.advance(1);
    EXPECT_EQ(game.screenName(), "MenuPrincipal");
}

TEST(Intro, IgnoresTouches) {
    GameHarness game;
    const Configuracion* c = game.config();
    game.tap(c->anchoPantalla / 2, c->altoPantalla / 2);
    game.tap(10, 10);
    game.advance(1);
    EXPECT_EQ(game.screenName(), "Intro");
    EXPECT_TRUE(game.hostCalls().empty());
    EXPECT_TRUE(game.playedSounds().empty());
}
