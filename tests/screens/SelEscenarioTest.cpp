/*
 * Drives the selection screen with simulated touches on a headless game and checks what each touch
 * leaves behind: the settings, the thumbnails shown and their places, the click sounds and whether
 * touch is on. Cases run through a shared game, so each one goes back to the main menu, writes its
 * starting settings and opens the screen again. Frames pass only when a test advances them: a
 * course or coin scroll holds the touch for eleven frames and a difficulty change for five, so a
 * test must advance that far before its next touch can count.
 */
#include "ScreenTest.h"

#include <set>

#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"

namespace {

// The thumbnail columns have three slots, at 0.67, 0.45 and 0.23 of the screen height, and y grows
// upwards. The middle slot holds the current choice at full scale; the outer two hold its
// neighbours at half scale.
class SelTest : public ScreenTest {
protected:
    // Opens the selection from the main menu with the given selection.
    SelEscenario* abrir(int escenario = 0, int moneda = 0, bool kids = false, int dificultad = 0) {
        // From the second case on, the selection is still open from the case before, and new
        // settings can only be tried by leaving it and entering again from the menu.
        if (SelEscenario* sel = screen<SelEscenario>()) {
            // Twelve frames outlast the longest animation, the eleven-frame scroll. A tap on the
            // back button during one would be ignored, and the menu would not come up.
            game->advance(12);  // let any animation end
            tapRect(sel->rectVolver);
        }
        // Written before the tap that opens the screen, because the screen opens on the choice it
        // finds in the settings.
        cfg()->escenario = escenario;
        cfg()->moneda = moneda;
        cfg()->dificultad = dificultad;
        MenuPrincipal* menu = screen<MenuPrincipal>();
        // The ASSERT_ macros need a function that returns void, so this one records its failures
        // with EXPECT_.
        EXPECT_NE(menu, nullptr);
        // The kids button opens practice mode, the other one the timed mode with difficulty and
        // scores.
        tapRect(kids ? menu->rectKids : menu->rectJugar);
        SelEscenario* sel = screen<SelEscenario>();
        EXPECT_NE(sel, nullptr);
        // Drops the sounds of getting here, so that clicks() counts only the test's own touches.
        game->clearLog();
        return sel;
    }

    // Returns the exact set of shown indexes, so a comparison catches a thumbnail left visible as
    // well as a missing one.
    std::set<int> cursosVisibles(const SelEscenario* sel) const {
        std::set<int> visibles;
        for (int i = 0; i < SelEscenario::NUM_MINIATURAS_ESCENARIO; ++i) {
            if (shown(sel->spritesEscenario[i])) {
                visibles.insert(i);
            }
        }
        return visibles;
    }

    std::set<int> monedasVisibles(const SelEscenario* sel) const {
        std::set<int> visibles;
        for (int i = 0; i < SelEscenario::NUM_MONEDAS; ++i) {
            if (shown(sel->spritesMoneda[i])) {
                visibles.insert(i);
            }
        }
        return visibles;
    }

    // Checks a thumbnail's slot: height fraction and scale factor of escala.
    void enHueco(const Sprite* sprite, double fraccionAlto, float factor) const {
        // A null sprite ends only this helper; the calling test goes on.
        ASSERT_NE(sprite, nullptr);
        EXPECT_NEAR(sprite->getPosition().y, fraccionAlto * cfg()->altoPantalla, 0.01);
        EXPECT_FLOAT_EQ(sprite->getScale(), factor * cfg()->escala);
    }

    // Swipes are made to end here, since the end point decides which column a swipe moves.
    Point centroPanelCurso(const SelEscenario* sel) const {
        return Point(sel->rectPanelEscenario.getMidX(), sel->rectPanelEscenario.getMidY());
    }
};

}  // namespace

TEST_F(SelTest, CourseSelectorShowsItsNeighboursAndStopsAtBothEnds) {
    struct Case {
        int escenario;
        std::set<int> visibles;
    };
    const Case cases[] = {
        {0, {0, 1}},
        {3, {2, 3, 4}},
        {7, {6, 7, 8}},  // 8 is "coming soon"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escenario);
        SelEscenario* sel = abrir(c.escenario);
        // Checks the whole set: course 0 has nothing above it, so just two thumbnails show there
        // instead of three.
        EXPECT_EQ(cursosVisibles(sel), c.visibles);
        enHueco(sel->spritesEscenario[c.escenario], 0.45, 1.0f);
        if (c.escenario > 0) {
            enHueco(sel->spritesEscenario[c.escenario - 1], 0.67, 0.5f);
        }
        // Needs no guard like the one above: even the last course, 7, has a thumbnail below it,
        // index 8.
        enHueco(sel->spritesEscenario[c.escenario + 1], 0.23, 0.5f);
        EXPECT_EQ(sel->etiquetaEscenario->getString(), SelEscenario::nombresEscenario[c.escenario]);
    }
    // The last case left the screen open at course 7, so index 8 is the thumbnail under it.
    EXPECT_EQ(screen<SelEscenario>()->spritesEscenario[8]->getFile(), "PX-KT-GEComing-soon_Mini.png");
}

TEST_F(SelTest, CourseSelectorIgnoresMovesPastItsEnds) {
    struct Case {
        const char* name;
        int escenario;
        bool tap;    // a tap on the outer thumbnail, else a swipe on the panel
        bool hacia;  // towards the next course
    };
    const Case cases[] = {
        {"tap above START", 0, true, false},
        {"swipe down on START", 0, false, false},
        {"tap coming soon", 7, true, true},
        {"swipe up on SPACE", 7, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelEscenario* sel = abrir(c.escenario);
        const Point centro = centroPanelCurso(sel);
        if (c.tap) {
            tapRect(c.hacia ? sel->rectSiguienteEscenario : sel->rectAnteriorEscenario);
        } else {
            // The swipe ends at the centre, so starting 40 points below it moves the finger up,
            // towards the next course, and starting above moves it down.
            swipe(Point(centro.x, centro.y + (c.hacia ? -40.0f : 40.0f)), centro);
        }
        // Long enough for a whole scroll, had one started. The touch would be back on by then in
        // either case, so the setting, the label and the missing click are what show that the move
        // was refused.
        game->advance(12);
        EXPECT_EQ(cfg()->escenario, c.escenario);
        EXPECT_EQ(clicks(), 0);
        EXPECT_TRUE(sel->isTouchEnabled());
        EXPECT_EQ(sel->etiquetaEscenario->getString(), SelEscenario::nombresEscenario[c.escenario]);
    }
}

// Frame by frame: ten steps of 1/10 of the way each, the eleventh frame puts
// the new third thumbnail in place and gives the touch back.
TEST_F(SelTest, CourseScrollRunsElevenFrames) {
    struct Case {
        int desde;
        bool siguiente;
    };
    // Starts at each end of the list, where the scroll must also bring in a third thumbnail that
    // was not shown before.
    for (const Case& c : {Case{0, true}, Case{7, false}}) {
        SCOPED_TRACE(c.desde);
        SelEscenario* sel = abrir(c.desde);
        tapRect(c.siguiente ? sel->rectSiguienteEscenario : sel->rectAnteriorEscenario);
        const int nuevo = c.desde + (c.siguiente ? 1 : -1);
        // The setting, the label and the click change with the tap itself, before any frame
        // passes; only the thumbnails take time.
        EXPECT_EQ(cfg()->escenario, nuevo);
        EXPECT_EQ(sel->etiquetaEscenario->getString(), SelEscenario::nombresEscenario[nuevo]);
        EXPECT_EQ(clicks(), 1);
        const Sprite* saliente = sel->spritesEscenario[c.desde];
        const Sprite* entrante = sel->spritesEscenario[nuevo];
        // Going to the next course moves the thumbnails up, going back moves them down.
        const double signo = c.siguiente ? 1.0 : -1.0;
        // The slot the incoming thumbnail leaves: the lower one for the next course, the upper one
        // for the previous.
        const double origen = c.siguiente ? 0.23 : 0.67;
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            EXPECT_FALSE(sel->isTouchEnabled());
            game->advance(1);
            // 0.22 is the distance between slots. Going forward, at n = 5 the outgoing thumbnail
            // is at 0.45 + 0.11 = 0.56 with scale 0.75, and the incoming one at 0.34 with the same
            // scale; at n = 10 they reach 0.67 at half scale and 0.45 at full scale.
            enHueco(saliente, 0.45 + signo * n * 0.22 / 10, static_cast<float>(1 - n * 0.05));
            enHueco(entrante, origen + signo * n * 0.22 / 10, static_cast<float>(0.5 + n * 0.05));
        }
        // Both thumbnails have arrived after ten steps, but the touch stays off until the eleventh
        // frame.
        EXPECT_FALSE(sel->isTouchEnabled());
        game->advance(1);
        EXPECT_TRUE(sel->isTouchEnabled());
        EXPECT_FALSE(sel->subiendoEscenario || sel->bajandoEscenario);
        EXPECT_FLOAT_EQ(entrante->getScale(), cfg()->escala);
        // From 0 to 1 the third thumbnail is 2, below; from 7 to 6 it is 5, above.
        const int tercera = c.siguiente ? nuevo + 1 : nuevo - 1;
        enHueco(sel->spritesEscenario[tercera], c.siguiente ? 0.23 : 0.67, 0.5f);
        const std::set<int> esperado = {nuevo - 1, nuevo, nuevo + 1};
        EXPECT_EQ(cursosVisibles(sel), esperado);
    }
}

TEST_F(SelTest, WalksEveryCourseToTheEndAndBack) {
    SelEscenario* sel = abrir(0);
    // The eighth tap comes at course 7 and must be refused, hence the cap in the expected value.
    for (int i = 1; i <= 8; ++i) {
        tapRect(sel->rectSiguienteEscenario);
        game->advance(11);
        EXPECT_EQ(cfg()->escenario, std::min(i, 7));
    }
    EXPECT_EQ(sel->etiquetaEscenario->getString(), "SPACE");
    EXPECT_EQ(cursosVisibles(sel), (std::set<int>{6, 7, 8}));
    // Here i is the course expected after each tap, starting from 7; the last one, -1, stands for
    // the refused tap at course 0.
    for (int i = 6; i >= -1; --i) {
        tapRect(sel->rectAnteriorEscenario);
        game->advance(11);
        EXPECT_EQ(cfg()->escenario, std::max(i, 0));
    }
    EXPECT_EQ(cursosVisibles(sel), (std::set<int>{0, 1}));
    // Seven accepted moves each way; the two refused taps make no sound.
    EXPECT_EQ(clicks(), 14);
}

TEST_F(SelTest, CoinSelectorWrapsAround) {
    struct Case {
        int desde;
        bool siguiente;
        int hasta;
    };
    const Case cases[] = {{0, false, 7}, {7, true, 0}, {3, true, 4}, {3, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desde);
        SelEscenario* sel = abrir(0, c.desde);
        // Adding 7 modulo 8 steps back by one without going negative: from 0 it gives 7, from 3 it
        // gives 2.
        const int arriba = (c.desde + 7) % 8;
        const int abajo = (c.desde + 1) % 8;
        EXPECT_EQ(monedasVisibles(sel), (std::set<int>{arriba, c.desde, abajo}));
        enHueco(sel->spritesMoneda[arriba], 0.67, 0.5f);
        enHueco(sel->spritesMoneda[abajo], 0.23, 0.5f);

        tapRect(c.siguiente ? sel->rectSiguienteMoneda : sel->rectAnteriorMoneda);
        EXPECT_EQ(cfg()->moneda, c.hasta);
        game->advance(11);
        EXPECT_TRUE(sel->isTouchEnabled());
        const int nuevaArriba = (c.hasta + 7) % 8;
        const int nuevaAbajo = (c.hasta + 1) % 8;
        EXPECT_EQ(monedasVisibles(sel), (std::set<int>{nuevaArriba, c.hasta, nuevaAbajo}));
        enHueco(sel->spritesMoneda[c.hasta], 0.45, 1.0f);
        enHueco(sel->spritesMoneda[nuevaArriba], 0.67, 0.5f);
        enHueco(sel->spritesMoneda[nuevaAbajo], 0.23, 0.5f);
    }
}

// Unlike course 0, coin 0 has a neighbour above it, because the coins form a ring.
TEST_F(SelTest, CoinSevenSitsAboveCoinZero) {
    SelEscenario* sel = abrir(0, 0);
    EXPECT_EQ(sel->spritesMoneda[7]->getFile(), "PX-KT-GTolvo-USQuarter_Mini.png");
    enHueco(sel->spritesMoneda[7], 0.67, 0.5f);
}

// A touch is a swipe when it moved more than 20 points along either axis;
// then only the sign of dy and the end point decide.
TEST_F(SelTest, SwipesAgainstTaps) {
    struct Case {
        const char* name;
        float dx, dy;
        bool enMonedas;  // ends on the coin panel, else the course panel
        int cambioEscenario, cambioMoneda;
    };
    // The rows sit on both sides of the limit. With (25, 1) the 25 makes it a swipe and the 1
    // sends it up; with (21, 0) it is a swipe too, but a dy of zero has no direction and nothing
    // changes.
    const Case cases[] = {
        {"still", 0, 0, false, 0, 0},
        {"exactly 20 both ways is a tap", 20, 20, false, 0, 0},
        {"exactly -20 both ways is a tap", -20, -20, false, 0, 0},
        {"21 up", 0, 21, false, +1, 0},
        {"21 down", 0, -21, false, -1, 0},
        {"sideways only", 21, 0, false, 0, 0},
        {"far sideways only", -300, 0, false, 0, 0},
        {"sideways with a little up", 25, 1, false, +1, 0},
        {"sideways with a little down", -25, -1, false, -1, 0},
        {"up on the coins", 0, 30, true, 0, +1},
        {"down on the coins", 3, -30, true, 0, -1},
        {"exactly 20 on the coins", 0, 20, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Position 3 has neighbours both ways in both columns, so a wrong move in either direction
        // would show.
        SelEscenario* sel = abrir(3, 3);
        const Rect& panel = c.enMonedas ? sel->rectPanelMoneda : sel->rectPanelEscenario;
        const Point fin(panel.getMidX(), panel.getMidY());
        // The panel's middle is the current thumbnail: a tap there does nothing.
        ASSERT_FALSE(sel->rectSiguienteEscenario.containsPoint(fin));
        ASSERT_FALSE(sel->rectAnteriorEscenario.containsPoint(fin));
        ASSERT_FALSE(sel->rectSiguienteMoneda.containsPoint(fin));
        ASSERT_FALSE(sel->rectAnteriorMoneda.containsPoint(fin));
        // The start is worked back from the end, so a positive dy is a finger moving up.
        swipe(Point(fin.x - c.dx, fin.y - c.dy), fin);
        // Both settings are checked, so a swipe on one panel must also leave the other column
        // alone.
        EXPECT_EQ(cfg()->escenario, 3 + c.cambioEscenario);
        EXPECT_EQ(cfg()->moneda, 3 + c.cambioMoneda);
        game->advance(11);
    }
}

TEST_F(SelTest, TwentyPointsOntoAButtonIsATap) {
    SelEscenario* sel = abrir(3);
    const Point fin(sel->rectSiguienteEscenario.getMidX(), sel->rectSiguienteEscenario.getMidY());
    // The finger travels about 28 points in a straight line but just 20 along each axis, so it is
    // a tap and its end picks the button. Read as a swipe it would go down, which never leads to
    // the next course.
    swipe(Point(fin.x - 20, fin.y + 20), fin);
    EXPECT_EQ(cfg()->escenario, 4);
}

TEST_F(SelTest, SwipeEndingOutsideThePanelsDoesNothing) {
    SelEscenario* sel = abrir(3, 3);
    // Five points above the top edge of the course panel.
    const Point fin(0.5f * cfg()->anchoPantalla, sel->rectPanelEscenario.getMaxY() + 5);
    ASSERT_FALSE(sel->rectPanelEscenario.containsPoint(fin));
    ASSERT_FALSE(sel->rectPanelMoneda.containsPoint(fin));
    // One swipe up and one down, both far over the limit, so it is the end point that makes them
    // count for nothing.
    swipe(Point(fin.x, fin.y - 100), fin);
    swipe(Point(fin.x, fin.y + 100), fin);
    EXPECT_EQ(cfg()->escenario, 3);
    EXPECT_EQ(cfg()->moneda, 3);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(game->screenName(), "SelEscenario");
}

// While an animation runs every touch is ignored; the last frame gives the
// touch back.
TEST_F(SelTest, TouchesAreIgnoredWhileAnAnimationRuns) {
    struct Case {
        const char* name;
        // A pointer to member names the button without tying it to one screen object, since each
        // case opens the screen anew.
        Rect SelEscenario::*boton;
        int frames;
        int escenario, moneda, dificultad;  // after the one change
    };
    // Every case starts from course 2, coin 2, difficulty 0, and each row changes one of the
    // three.
    const Case cases[] = {
        {"course scroll", &SelEscenario::rectSiguienteEscenario, 11, 3, 2, 0},
        {"coin scroll", &SelEscenario::rectSiguienteMoneda, 11, 2, 3, 0},
        {"difficulty change", &SelEscenario::rectNivel, 5, 2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelEscenario* sel = abrir(2, 2, false, 0);
        tapRect(sel->*(c.boton));
        // Repeats the touches before each frame but the last: ten rounds for a scroll, four for
        // the difficulty change. If one got through, a setting, the click count or the screen name
        // would differ.
        for (int f = 1; f < c.frames; ++f) {
            tapRect(sel->rectSiguienteEscenario);
            tapRect(sel->rectSiguienteMoneda);
            tapRect(sel->rectNivel);
            tapRect(sel->rectVolver);
            swipe(Point(sel->rectPanelMoneda.getMidX(), sel->rectPanelMoneda.getMidY() - 50),
                  Point(sel->rectPanelMoneda.getMidX(), sel->rectPanelMoneda.getMidY()));
            game->advance(1);
        }
        EXPECT_FALSE(sel->isTouchEnabled());
        game->advance(1);
        EXPECT_TRUE(sel->isTouchEnabled());
        EXPECT_EQ(game->screenName(), "SelEscenario");
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(cfg()->escenario, c.escenario);
        EXPECT_EQ(cfg()->moneda, c.moneda);
        EXPECT_EQ(cfg()->dificultad, c.dificultad);
        // The same button must work again at once, with no further frame needed.
        tapRect(sel->*(c.boton));
        EXPECT_EQ(clicks(), 2);
    }
}

TEST_F(SelTest, DifficultyCyclesWithFiveFrameChange) {
    SelEscenario* sel = abrir(0, 0, false, 0);
    EXPECT_TRUE(shown(sel->spritesNivel[0]));
    EXPECT_FALSE(shown(sel->spritesNivel[1]) || shown(sel->spritesNivel[2]));
    EXPECT_FALSE(shown(sel->spriteCambioNivel));
    // Four rounds take the difficulty through 1, 2, 0 and 1, so the wrap from the last level to
    // the first is covered.
    for (int vuelta = 1; vuelta <= 4; ++vuelta) {
        const int antes = (vuelta - 1) % 3;
        const int despues = vuelta % 3;
        SCOPED_TRACE(vuelta);
        tapRect(sel->rectNivel);
        EXPECT_EQ(cfg()->dificultad, despues);
        // Old button for two frames, the change image for two, then the new one.
        const bool cambio[5] = {false, false, true, true, false};
        // f counts from 0 and is checked after its frame, so f < 2 means frames 1 and 2, and f ==
        // 4 the fifth, which also gives the touch back.
        for (int f = 0; f < 5; ++f) {
            game->advance(1);
            EXPECT_EQ(shown(sel->spriteCambioNivel), cambio[f]) << "frame " << f + 1;
            EXPECT_EQ(shown(sel->spritesNivel[antes]), f < 2) << "frame " << f + 1;
            EXPECT_EQ(shown(sel->spritesNivel[despues]), f == 4) << "frame " << f + 1;
        }
        EXPECT_TRUE(sel->isTouchEnabled());
    }
}

TEST_F(SelTest, PracticeModeShowsTextsInsteadOfDifficultyAndScores) {
    SelEscenario* sel = abrir(2, 0, true, 1);
    TextLabel* practica = game->findLabel("PRACTICE");
    TextLabel* suerte = game->findLabel("Good Luck!");
    ASSERT_NE(practica, nullptr);
    ASSERT_NE(suerte, nullptr);
    EXPECT_TRUE(shown(practica));
    EXPECT_TRUE(shown(suerte));
    EXPECT_FLOAT_EQ(practica->getPosition().x, sel->rectNivel.getMidX());
    EXPECT_FLOAT_EQ(practica->getPosition().y, sel->rectNivel.getMidY());
    EXPECT_FLOAT_EQ(suerte->getPosition().y, sel->rectScores.getMidY());
    // The product is cut down to a whole number, not rounded, so the expected size has to be
    // worked out the same way.
    EXPECT_EQ(practica->getPointSize(), static_cast<int>(80.0 * cfg()->escala * cfg()->escalaCurso));
    EXPECT_EQ(game->findSprite("PX-KT-BNivelMedium.png"), nullptr);
    EXPECT_EQ(game->findSprite("PX-KT-BNivelCambio.png"), nullptr);
    EXPECT_EQ(game->findSprite("PX-KT-BScores.png"), nullptr);

    // Both rectangles exist in practice mode too, but a tap on them must change nothing and make
    // no click.
    tapRect(sel->rectNivel);
    tapRect(sel->rectScores);
    // One frame more than a difficulty change takes.
    game->advance(6);
    EXPECT_EQ(cfg()->dificultad, 1);
    EXPECT_EQ(game->screenName(), "SelEscenario");
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(sel->isTouchEnabled());
}

TEST_F(SelTest, TimedModeHasNoPracticeTexts) {
    abrir(0, 0, false, 2);
    EXPECT_EQ(game->findLabel("PRACTICE"), nullptr);
    EXPECT_EQ(game->findLabel("Good Luck!"), nullptr);
    EXPECT_TRUE(shown(screen<SelEscenario>()->spritesNivel[2]));
    EXPECT_NE(game->findSprite("PX-KT-BScores.png"), nullptr);
}

TEST_F(SelTest, LayoutTextsAndBanner) {
    // Taps the menu directly, because abrir() clears the log and the banner request made on
    // opening is checked next.
    tapRect(screen<MenuPrincipal>()->rectJugar);
    EXPECT_EQ(hostLines().back(), "host showBanner");
    const int titulo = static_cast<int>(100.0 * cfg()->escala * cfg()->escalaCurso);
    for (const char* texto : {"LEVEL", "COIN", "START"}) {
        TextLabel* label = game->findLabel(texto);
        ASSERT_NE(label, nullptr) << texto;
        EXPECT_EQ(label->getPointSize(), titulo);
        EXPECT_EQ(label->getFontFile(), "PX-KT-FChalkduster.ttf");
        EXPECT_NEAR(label->getPosition().y, 0.82 * cfg()->altoPantalla, 0.01);
    }
}

TEST_F(SelTest, SwitchesToggleIconsAndSettings) {
    SelEscenario* sel = abrir();
    tapRect(sel->rectSonido);
    tapRect(sel->rectMusica);
    EXPECT_FALSE(cfg()->sonidoActivo);
    EXPECT_FALSE(cfg()->musicaActiva);
    // The list is exact: switching off makes no click. The sound goes off first, so the tap on the
    // music switch is silent as well.
    EXPECT_EQ(soundLines(), (std::vector<std::string>{"sound stopAll", "sound pauseMusic"}));
    EXPECT_TRUE(shown(sel->spriteSonidoOff) && shown(sel->spriteMusicaOff));
    EXPECT_FALSE(shown(sel->spriteSonidoOn) || shown(sel->spriteMusicaOn));
    tapRect(sel->rectSonido);
    tapRect(sel->rectMusica);
    EXPECT_TRUE(cfg()->sonidoActivo && cfg()->musicaActiva);
    // These come from the last two taps: the sound is on again from the first of them.
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(shown(sel->spriteSonidoOn) && shown(sel->spriteMusicaOn));
}
