/*
 * Checks the main menu: where its buttons lead, its sound and music switches with their icons, the
 * exit call and the start of the music. Fixture tests begin on the menu with the log of the boot
 * still in place, so most of them clear it before the touch they measure. The settings live in the
 * configuration, and a menu built after a visit to another screen shows them as they stand. The
 * last test boots its own game because it must change a setting before the first menu appears.
 */
#include "ScreenTest.h"

#include "engine/Layer.h"
#include "screens/BestScores.h"
#include "screens/Creditos.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"

namespace {

using MenuTest = ScreenTest;

struct MenuButton {
    const char* name;
    // A pointer to member lets the table exist before any menu does; each test run applies it to
    // the menu then running.
    Rect MenuPrincipal::*rect;
    const char* destination;
    bool kids;
};

const MenuButton kButtons[] = {
    {"play", &MenuPrincipal::rectJugar, "SelEscenario", false},
    {"kids", &MenuPrincipal::rectKids, "SelEscenario", true},
    {"scores", &MenuPrincipal::rectScores, "BestScores", false},
    {"about", &MenuPrincipal::rectAbout, "Creditos", false},
};

}  // namespace

TEST_F(MenuTest, FirstMenuStartsTheMusicAndHidesTheBanner) {
    EXPECT_EQ(hostLines(), std::vector<std::string>{"host hideBanner"});
    // Preloads come from the intro and are filtered out, which leaves the looping music as the
    // only sound of the boot.
    EXPECT_EQ(soundLinesWithoutPreloads(), std::vector<std::string>{"sound music PX-KT-SPrincipal.mp3 loop"});
    EXPECT_FALSE(cfg()->musicaPendiente);
}

TEST_F(MenuTest, EachButtonOpensItsScreen) {
    for (const MenuButton& b : kButtons) {
        SCOPED_TRACE(b.name);
        reboot();
        // Starts from the opposite value, so a button that failed to set the mode would be
        // noticed.
        cfg()->modoKids = !b.kids;
        MenuPrincipal* menu = screen<MenuPrincipal>();
        ASSERT_NE(menu, nullptr);
        game->clearLog();
        tapRect(menu->*(b.rect));
        EXPECT_EQ(game->screenName(), b.destination);
        EXPECT_EQ(cfg()->pantallaAnterior, Configuracion::PANTALLA_MENU);
        EXPECT_EQ(clicks(), 1);
        // The scores and about buttons aren't held to any value of modoKids.
        if (std::string(b.destination) == "SelEscenario") {
            EXPECT_EQ(cfg()->modoKids, b.kids);
        }
    }
}

TEST_F(MenuTest, ButtonsClickOnlyWithSoundOn) {
    cfg()->sonidoActivo = false;
    game->clearLog();
    tapRect(screen<MenuPrincipal>()->rectJugar);
    EXPECT_EQ(game->screenName(), "SelEscenario");
    EXPECT_EQ(clicks(), 0);
}

TEST_F(MenuTest, ExitCallsTheHostSilentlyAndKeepsTouchOn) {
    MenuPrincipal* menu = screen<MenuPrincipal>();
    game->clearLog();
    tapRect(menu->rectSalir);
    EXPECT_EQ(hostLines(), std::vector<std::string>{"host salirJuego"});
    // Exit is the one button here that plays no click while sound is on. The menu also stays in
    // place with touch enabled, so it can still be used if the host doesn't close the game.
    EXPECT_TRUE(game->playedSounds().empty());
    EXPECT_EQ(game->screenName(), "MenuPrincipal");
    EXPECT_TRUE(menu->isTouchEnabled());
}

TEST_F(MenuTest, SoundSwitchStopsEffectsOffAndClicksOn) {
    MenuPrincipal* menu = screen<MenuPrincipal>();
    game->clearLog();
    tapRect(menu->rectSonido);
    EXPECT_FALSE(cfg()->sonidoActivo);
    // Switching off logs the stop and no click, while switching on clicks, since the setting is
    // already true by then.
    EXPECT_EQ(soundLines(), std::vector<std::string>{"sound stopAll"});
    EXPECT_FALSE(shown(menu->spriteSonidoOn));
    EXPECT_TRUE(shown(menu->spriteSonidoOff));

    game->clearLog();
    tapRect(menu->rectSonido);
    EXPECT_TRUE(cfg()->sonidoActivo);
    EXPECT_EQ(game->playedSounds(), std::vector<std::string>{"PX-KT-STecla.ogg"});
    EXPECT_TRUE(shown(menu->spriteSonidoOn));
    EXPECT_FALSE(shown(menu->spriteSonidoOff));
}

TEST_F(MenuTest, MusicSwitchClicksThenPausesOrResumes) {
    MenuPrincipal* menu = screen<MenuPrincipal>();
    game->clearLog();
    tapRect(menu->rectMusica);
    EXPECT_FALSE(cfg()->musicaActiva);
    EXPECT_EQ(soundLines(), (std::vector<std::string>{"sound play PX-KT-STecla.ogg",
                                                      "sound pauseMusic"}));
    EXPECT_FALSE(shown(menu->spriteMusicaOn));
    EXPECT_TRUE(shown(menu->spriteMusicaOff));

    // The click depends on the sound setting and the music switch doesn't: with sound off, the
    // second touch logs the resume alone.
    cfg()->sonidoActivo = false;
    game->clearLog();
    tapRect(menu->rectMusica);
    EXPECT_TRUE(cfg()->musicaActiva);
    EXPECT_EQ(soundLines(), std::vector<std::string>{"sound resumeMusic"});
    EXPECT_TRUE(shown(menu->spriteMusicaOn));
    EXPECT_FALSE(shown(menu->spriteMusicaOff));
}

TEST_F(MenuTest, ReturningDoesNotRestartTheMusicButHidesTheBannerAgain) {
    tapRect(screen<MenuPrincipal>()->rectScores);
    ASSERT_EQ(game->screenName(), "BestScores");
    // Cleared after the scores screen has opened, so only the calls made by the return remain.
    game->clearLog();
    tapRect(screen<BestScores>()->rectVolver);
    ASSERT_EQ(game->screenName(), "MenuPrincipal");
    EXPECT_EQ(hostLines(), std::vector<std::string>{"host hideBanner"});
    for (const std::string& line : soundLines()) {
        // The search is case-sensitive: it matches the line that starts a track, "sound music
        // ...", but not pauseMusic or resumeMusic. A click from the back button is allowed.
        EXPECT_EQ(line.find("music"), std::string::npos) << line;
    }
}

TEST_F(MenuTest, IconsFollowTheSettings) {
    struct Case {
        bool sonido, musica;
    };
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        cfg()->sonidoActivo = c.sonido;
        cfg()->musicaActiva = c.musica;
        // Writing the settings directly bypasses the running menu's switches, so a trip to the
        // credits and back is used to get a menu that reads them. Its pointer has to be fetched
        // again afterwards.
        tapRect(screen<MenuPrincipal>()->rectAbout);
        ASSERT_EQ(game->screenName(), "Creditos");
        tapRect(screen<Creditos>()->rectVolver);
        MenuPrincipal* menu = screen<MenuPrincipal>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(shown(menu->spriteSonidoOn), c.sonido);
        EXPECT_EQ(shown(menu->spriteSonidoOff), !c.sonido);
        EXPECT_EQ(shown(menu->spriteMusicaOn), c.musica);
        EXPECT_EQ(shown(menu->spriteMusicaOff), !c.musica);
    }
}

// With music switched off before the first menu, the music still starts and
// is paused at once; switching it on later resumes it.
TEST(MenuMusic, MusicOffAtFirstMenuStartsPaused) {
    GameHarness game;
    // Set while the intro is still running, before the menu decides about the music.
    game.config()->musicaActiva = false;
    ASSERT_TRUE(game.advanceUntilScene("MenuPrincipal"));
    std::vector<std::string> music;
    for (const EventLog::SoundRequest& r : game.sounds()) {
        if (r.action != "preload") {
            music.push_back(EventLog::line(r));
        }
    }
    // The track has to be started even when music is off, since the later switch only resumes it.
    EXPECT_EQ(music, (std::vector<std::string>{"sound music PX-KT-SPrincipal.mp3 loop",
                                               "sound pauseMusic"}));
    MenuPrincipal* menu = game.runningLayer<MenuPrincipal>();
    EXPECT_TRUE(GameHarness::shown(menu->spriteMusicaOff));
    game.clearLog();
    game.tap(menu->rectMusica.getMidX(), menu->rectMusica.getMidY());
    EXPECT_EQ(game.sounds().back().action, "resumeMusic");
}
