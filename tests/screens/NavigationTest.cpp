/*
 * Walks the game from screen to screen by touch and checks which scene follows, the id left in
 * pantallaAnterior, the practice mode and the host calls made on the way. Routes are tables of
 * steps, and each step looks up its button on the running layer at the moment of the touch. Other
 * tests put a screen in place directly, to try its back button with a chosen pantallaAnterior.
 */
#include "ScreenTest.h"

#include <functional>

#include "engine/Scene.h"
#include "popups/PopupPause.h"
#include "race/TolvoScene.h"
#include "screens/BestScores.h"
#include "screens/Creditos.h"
#include "screens/HighScores.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"

namespace {

using NavigationTest = ScreenTest;

// One touch of a route: on the named screen, touch the centre of a button,
// then expect the next screen and the id left in pantallaAnterior.
struct Step {
    const char* button;
    // A function and not a stored Rect, because the layer that owns the button is built only once
    // the earlier steps have run.
    std::function<Rect(GameHarness&)> rect;
    const char* next;
    // The id of the screen just left. A touch that opens no new screen leaves the previous id in
    // place.
    int anterior;
};

// Turns a Rect member of a screen class into a lookup for a Step. The member pointer is captured
// by value, so the result can outlive this call.
template <typename Screen>
std::function<Rect(GameHarness&)> boton(Rect Screen::*rect) {
    return [rect](GameHarness& game) {
        Screen* screen = game.runningLayer<Screen>();
        // ASSERT_NE can't be used in a lambda that returns a value, so a wrong layer is reported
        // here and an empty Rect is returned instead of reading through null.
        EXPECT_NE(screen, nullptr);
        return screen != nullptr ? screen->*rect : Rect();
    };
}

// The button belongs to the popup inside the race scene, not to the scene itself, so boton can't
// reach it with a single member pointer.
std::function<Rect(GameHarness&)> botonPausaVolver() {
    return [](GameHarness& game) {
        TolvoScene* race = game.runningLayer<TolvoScene>();
        EXPECT_NE(race, nullptr);
        return race != nullptr ? race->popupPause->rectVolver : Rect();
    };
}

struct Route {
    const char* name;
    std::vector<Step> steps;
};

}  // namespace

TEST_F(NavigationTest, EveryRouteAndBack) {
    const int MENU = Configuracion::PANTALLA_MENU;
    const int SEL = Configuracion::PANTALLA_SELECCION;
    // Pausing stays on TolvoScene and keeps the level selection's id; only leaving through the
    // popup stores the race's. The level selection's back button leads to the menu even when
    // pantallaAnterior holds the high scores' or the race's id, so it doesn't follow that field as
    // the credits do.
    const Route routes[] = {
        {"play and back",
         {{"play", boton(&MenuPrincipal::rectJugar), "SelEscenario", MENU},
          {"back", boton(&SelEscenario::rectVolver), "MenuPrincipal", SEL}}},
        {"kids and back",
         {{"kids", boton(&MenuPrincipal::rectKids), "SelEscenario", MENU},
          {"back", boton(&SelEscenario::rectVolver), "MenuPrincipal", SEL}}},
        {"best scores and back",
         {{"scores", boton(&MenuPrincipal::rectScores), "BestScores", MENU},
          {"back", boton(&BestScores::rectVolver), "MenuPrincipal",
           Configuracion::PANTALLA_BESTSCORES}}},
        {"credits and back",
         {{"about", boton(&MenuPrincipal::rectAbout), "Creditos", MENU},
          {"back", boton(&Creditos::rectVolver), "MenuPrincipal",
           Configuracion::PANTALLA_CREDITOS}}},
        {"high scores and back",
         {{"play", boton(&MenuPrincipal::rectJugar), "SelEscenario", MENU},
          {"scores", boton(&SelEscenario::rectScores), "HighScores", SEL},
          {"back", boton(&HighScores::rectVolver), "SelEscenario",
           Configuracion::PANTALLA_HIGHSCORES},
          {"back", boton(&SelEscenario::rectVolver), "MenuPrincipal", SEL}}},
        {"race and back",
         {{"play", boton(&MenuPrincipal::rectJugar), "SelEscenario", MENU},
          {"play", boton(&SelEscenario::rectJugar), "TolvoScene", SEL},
          {"pause", boton(&TolvoScene::rectPausa), "TolvoScene", SEL},
          {"leave", botonPausaVolver(), "SelEscenario", Configuracion::PANTALLA_CARRERA},
          {"back", boton(&SelEscenario::rectVolver), "MenuPrincipal", SEL}}},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        reboot();
        for (const Step& step : route.steps) {
            SCOPED_TRACE(step.button);
            // Lets each screen run a few frames between touches, as in play, and not be touched
            // only when newly built.
            game->advance(2);
            tapRect(step.rect(*game));
            game->advance(1);
            // A wrong screen ends the whole test, since the remaining steps would look for buttons
            // on a layer that isn't there.
            ASSERT_EQ(game->screenName(), step.next);
            EXPECT_EQ(cfg()->pantallaAnterior, step.anterior);
        }
    }
}

TEST_F(NavigationTest, KidsAndPlaySetPracticeModeForTheRace) {
    for (bool kids : {true, false}) {
        SCOPED_TRACE(kids);
        reboot();
        MenuPrincipal* menu = screen<MenuPrincipal>();
        tapRect(kids ? menu->rectKids : menu->rectJugar);
        // The mode is set on the menu and has to survive the level selection, which this touch
        // passes through before the race opens.
        tapRect(screen<SelEscenario>()->rectJugar);
        ASSERT_EQ(game->screenName(), "TolvoScene");
        EXPECT_EQ(cfg()->modoKids, kids);
    }
}

// The credits and high-score tables return to the screen pantallaAnterior
// names and leave their own id there.
TEST_F(NavigationTest, BackFollowsPantallaAnterior) {
    struct Case {
        const char* screen;
        int anterior;
        const char* destination;
        int stored;
    };
    // Ids 1, 5 and 6 lead to the menu, the level selection and the best scores, while 2 and 4 are
    // what the credits and the high scores leave behind. Opened with 5, the credits go to the
    // level selection and store 2.
    const Case cases[] = {
        {"Creditos", 1, "MenuPrincipal", 2},   {"Creditos", 5, "SelEscenario", 2},
        {"Creditos", 6, "BestScores", 2},      {"HighScores", 1, "MenuPrincipal", 4},
        {"HighScores", 5, "SelEscenario", 4},  {"HighScores", 6, "BestScores", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " from " + std::to_string(c.anterior));
        const bool creditos = std::string(c.screen) == "Creditos";
        game->scenes().replaceScene(creditos ? Creditos::scene(cfg()) : HighScores::scene(cfg()));
        // The replacement is pending until a frame runs, so the new screen can't be looked up
        // before this.
        game->advance(1);
        ASSERT_EQ(game->screenName(), c.screen);
        // Set after the screen has been built, so the case passes only if the back button reads
        // the field when touched.
        cfg()->pantallaAnterior = c.anterior;
        const Rect volver = creditos ? screen<Creditos>()->rectVolver
                                     : screen<HighScores>()->rectVolver;
        game->clearLog();
        tapRect(volver);
        EXPECT_EQ(game->screenName(), c.destination);
        EXPECT_EQ(cfg()->pantallaAnterior, c.stored);
        EXPECT_EQ(clicks(), 1);
    }
}

// With no screen to go back to, the back button leaves the screen usable.
TEST_F(NavigationTest, BackWithNoKnownScreenKeepsTheScreen) {
    for (bool creditos : {true, false}) {
        SCOPED_TRACE(creditos ? "Creditos" : "HighScores");
        game->scenes().replaceScene(creditos ? Creditos::scene(cfg()) : HighScores::scene(cfg()));
        game->advance(1);
        cfg()->pantallaAnterior = Configuracion::PANTALLA_NINGUNA;
        // Comparing the layer's address after the touch shows that the same screen is still
        // running, and not a rebuilt one with the same name.
        Layer* layer = game->layer();
        tapRect(creditos ? screen<Creditos>()->rectVolver : screen<HighScores>()->rectVolver);
        EXPECT_EQ(game->layer(), layer);
        // If the touch had switched input off without a scene change, there would be no way off
        // the screen.
        EXPECT_TRUE(layer->isTouchEnabled());
        EXPECT_EQ(cfg()->pantallaAnterior, Configuracion::PANTALLA_NINGUNA);
    }
}

// Every screen's host calls as it is built, in order.
TEST_F(NavigationTest, BannerAndEventsOfEveryScreen) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> calls;
    };
    // The menu case goes out to the credits and back, so it covers a menu built on return and not
    // the first one. The credits expect their event alone, with no banner call either way.
    const Case cases[] = {
        {"main menu",
         {{"about", boton(&MenuPrincipal::rectAbout), "Creditos", 1},
          {"back", boton(&Creditos::rectVolver), "MenuPrincipal", 2}},
         {"host hideBanner"}},
        {"level selection",
         {{"play", boton(&MenuPrincipal::rectJugar), "SelEscenario", 1}},
         {"host showBanner"}},
        {"high scores",
         {{"play", boton(&MenuPrincipal::rectJugar), "SelEscenario", 1},
          {"scores", boton(&SelEscenario::rectScores), "HighScores", 5}},
         {"host enviarEvento Usabilidad AccesoPantallas HighScores 0", "host showBanner"}},
        {"best scores",
         {{"scores", boton(&MenuPrincipal::rectScores), "BestScores", 1}},
         {"host enviarEvento Usabilidad AccesoPantallas BestScores 0", "host showBanner"}},
        {"credits",
         {{"about", boton(&MenuPrincipal::rectAbout), "Creditos", 1}},
         {"host enviarEvento Usabilidad AccesoPantallas Creditos 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reboot();
        for (const Step& step : c.steps) {
            // Clearing before every touch leaves only the calls of the last screen in a route when
            // the comparison is made.
            game->clearLog();
            tapRect(step.rect(*game));
            // Only the screen name is checked here; the ids in these steps aren't compared.
            ASSERT_EQ(game->screenName(), step.next);
        }
        EXPECT_EQ(hostLines(), c.calls);
    }
}
