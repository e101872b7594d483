/*
 * Tests the screen that shows the three best times of each of eight courses, merged from the
 * tables of three difficulties. All but the event test go through abrir(), which fills the table,
 * opens the screen from the main menu and clears the log, so that later counts start at zero. They
 * then compare the screen's results, labels, sprites and page number with what is expected.
 */
#include "ScreenTest.h"

#include "screens/BestScores.h"
#include "screens/MenuPrincipal.h"

namespace {

// One record to store. The indexes count from 0, and dificultad follows the order of niveles
// below.
struct Entrada {
    int escenario, dificultad, posicion;
    const char* nombre;
    float tiempo;
};

// dificultad decides how a slot is checked: with -1 the other fields are not read and dashes are
// expected.
struct Esperado {
    int dificultad;  // -1: empty slot
    const char* nombre;
    float tiempo;
    const char* etiqueta = nullptr;  // the name as shown, when not the whole name
};

class BestScoresTest : public ScreenTest {
protected:
    // Needs the main menu showing, as it taps there; hence the reboot() between the cases of the
    // merging test. The records are stored before the screen opens.
    BestScores* abrir(const std::vector<Entrada>& entradas) {
        vaciarTabla(cfg());
        for (const Entrada& e : entradas) {
            ponerRecord(cfg(), e.escenario, e.dificultad, e.posicion, e.nombre, e.tiempo);
        }
        tapRect(screen<MenuPrincipal>()->rectScores);
        BestScores* bs = screen<BestScores>();
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value; after a
        // failure the caller gets null.
        EXPECT_NE(bs, nullptr);
        game->clearLog();
        return bs;
    }

    void comprobarCurso(const BestScores* bs, int e, const std::vector<Esperado>& slots) {
        static const char* const niveles[3] = {"Level Easy", "Level Medium", "Level Tolvo"};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const BestScores::Resultado& r = bs->mejores[e][k];
            const Esperado& x = slots[k];
            EXPECT_EQ(r.dificultad, x.dificultad);
            if (x.dificultad < 0) {
                EXPECT_EQ(r.tiempo, 0.0f);
                EXPECT_EQ(bs->etiquetasNombre[e][k]->getString(), "--");
                EXPECT_EQ(bs->etiquetasNivel[e][k]->getString(), "--");
                EXPECT_EQ(bs->etiquetasTiempo[e][k]->getString(), "--");
                continue;
            }
            // The result keeps the whole name; shortening concerns the label alone, which is
            // compared next.
            EXPECT_STREQ(r.nombre, x.nombre);
            EXPECT_EQ(r.tiempo, x.tiempo);
            EXPECT_EQ(bs->etiquetasNombre[e][k]->getString(),
                      x.etiqueta != nullptr ? x.etiqueta : x.nombre);
            EXPECT_EQ(bs->etiquetasNivel[e][k]->getString(), niveles[x.dificultad]);
            // The expected text comes from the configuration's own formatter, so this checks which
            // time is shown, not how times are written.
            EXPECT_EQ(bs->etiquetasTiempo[e][k]->getString(),
                      cfg()->actualizarCrono(0, 0, x.tiempo).texto);
        }
    }
};

const Esperado kVacio = {-1, "", 0};

}  // namespace

// The three best of each course over all difficulties; among equal times
// the one read first (Easy, Medium, Tolvo, then lower position) stays first.
TEST_F(BestScoresTest, MergesTheDifficultiesOfEachCourse) {
    struct Case {
        const char* name;
        int escenario;
        std::vector<Entrada> entradas;
        std::vector<Esperado> slots;
    };
    // In the last case Y wins with 500 from position 9 of the Tolvo table, then come A with 1000
    // and X with 1500, which leaves out B with 2000. In "ties within a table" EA precedes MA
    // although its position is 3, since the Easy table is read first, and MB finds no slot.
    const Case cases[] = {
        {"empty", 5, {}, {kVacio, kVacio, kVacio}},
        {"two results",
         2,
         {{2, 0, 0, "ANA", 5000}, {2, 0, 1, "BEA", 6000}},
         {{0, "ANA", 5000}, {0, "BEA", 6000}, kVacio}},
        {"ordered by time alone",
         1,
         {{1, 0, 0, "E1", 9000}, {1, 0, 1, "E2", 12000}, {1, 1, 0, "M1", 7000},
          {1, 2, 0, "T1", 8000}, {1, 2, 1, "T2", 15000}},
         {{1, "M1", 7000}, {2, "T1", 8000}, {0, "E1", 9000}}},
        {"ties across difficulties",
         0,
         {{0, 0, 0, "E", 5000}, {0, 1, 0, "M", 5000}, {0, 2, 0, "T", 5000}},
         {{0, "E", 5000}, {1, "M", 5000}, {2, "T", 5000}}},
        {"ties within a table",
         3,
         {{3, 1, 0, "MA", 5000}, {3, 1, 1, "MB", 5000}, {3, 0, 3, "EA", 5000},
          {3, 2, 0, "TA", 4000}},
         {{2, "TA", 4000}, {0, "EA", 5000}, {1, "MA", 5000}}},
        {"times not above zero are ignored",
         6,
         {{6, 0, 0, "NEG", -5}, {6, 0, 1, "OK", 3000}, {6, 2, 0, "ZERO", 0}},
         {{0, "OK", 3000}, kVacio, kVacio}},
        {"names longer than ten characters are cut where shown",
         7,
         {{7, 2, 0, "ABCDEFGHIJKLMNOPQRST", 61000}, {7, 0, 0, "ABCDEFGHIJ", 62000}},
         {{2, "ABCDEFGHIJKLMNOPQRST", 61000, "ABCDEFGHI\xE2\x80\xA6"}, {0, "ABCDEFGHIJ", 62000},
          kVacio}},
        {"only the best three",
         4,
         {{4, 0, 0, "A", 1000}, {4, 0, 1, "B", 2000}, {4, 0, 2, "C", 3000},
          {4, 0, 3, "D", 4000}, {4, 1, 0, "X", 1500}, {4, 2, 9, "Y", 500}},
         {{2, "Y", 500}, {0, "A", 1000}, {1, "X", 1500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reboot();
        BestScores* bs = abrir(c.entradas);
        comprobarCurso(bs, c.escenario, c.slots);
    }
}

TEST_F(BestScoresTest, EmptyTableShowsDashesEverywhere) {
    BestScores* bs = abrir({});
    for (int e = 0; e < 8; ++e) {
        SCOPED_TRACE(e);
        comprobarCurso(bs, e, {kVacio, kVacio, kVacio});
    }
}

TEST_F(BestScoresTest, SendsItsEventThenShowsTheBanner) {
    vaciarTabla(cfg());
    // abrir() would clear the log after opening, and with it the lines wanted here, so this test
    // clears it before the tap.
    game->clearLog();
    tapRect(screen<MenuPrincipal>()->rectScores);
    EXPECT_EQ(hostLines(),
              (std::vector<std::string>{"host enviarEvento Usabilidad AccesoPantallas BestScores 0",
                                        "host showBanner"}));
}

TEST_F(BestScoresTest, ColumnsAndTextSizes) {
    BestScores* bs = abrir({{5, 0, 0, "ANA", 5000}});
    const float W = cfg()->anchoPantalla;
    const float H = cfg()->altoPantalla;
    const double s = cfg()->escala;
    for (int e = 0; e < 8; ++e) {
        SCOPED_TRACE(e);
        // Centres of four equal columns: course 5 is in column 1, at 0.375 of the width, where
        // course 1 is on the other page.
        const float x = W * (0.125f + 0.25f * (e % 4));
        EXPECT_FLOAT_EQ(bs->spritesEscenario[e]->getPosition().x, x);
        EXPECT_FLOAT_EQ(bs->spritesEscenario[e]->getScale(), static_cast<float>(0.7 * s));
        EXPECT_EQ(bs->etiquetasEscenario[e]->getPointSize(), static_cast<int>(65 * s * 0.5));
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(bs->etiquetasNombre[e][k]->getPosition().x, x);
            // Rows are 0.14 of the height apart: names at 0.52, 0.38 and 0.24, each time 0.08
            // below its name.
            EXPECT_NEAR(bs->etiquetasNombre[e][k]->getPosition().y, H * (0.52 - 0.14 * k), 0.01);
            EXPECT_NEAR(bs->etiquetasTiempo[e][k]->getPosition().y, H * (0.44 - 0.14 * k), 0.01);
            EXPECT_EQ(bs->etiquetasNombre[e][k]->getPointSize(), static_cast<int>(55 * s * 0.5));
            EXPECT_EQ(bs->etiquetasNivel[e][k]->getPointSize(), static_cast<int>(40 * s * 0.5));
        }
    }
}

// Page 0 holds courses 0 to 3, page 1 courses 4 to 7.
TEST_F(BestScoresTest, PagesShowFourCoursesEach) {
    BestScores* bs = abrir({});
    // The first round taps the previous arrow on page 0, which must leave the page as it is; the
    // others turn forth and back.
    for (int pagina : {0, 1, 0}) {
        SCOPED_TRACE(pagina);
        tapRect(pagina == 1 ? bs->rectSiguiente : bs->rectAnterior);
        EXPECT_EQ(bs->pagina, pagina);
        for (int e = 0; e < 8; ++e) {
            const bool visible = (e < 4) == (pagina == 0);
            EXPECT_EQ(shown(bs->spritesEscenario[e]), visible) << e;
            EXPECT_EQ(shown(bs->etiquetasEscenario[e]), visible) << e;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(shown(bs->etiquetasNombre[e][k]), visible);
                EXPECT_EQ(shown(bs->etiquetasNivel[e][k]), visible);
                EXPECT_EQ(shown(bs->etiquetasTiempo[e][k]), visible);
            }
        }
        EXPECT_EQ(shown(bs->spriteSiguiente), pagina == 0);
        EXPECT_EQ(shown(bs->spriteAnterior), pagina == 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(shown(bs->spritesPanelNombre[i]) && shown(bs->spritesPanelMejor[i]));
        }
        EXPECT_TRUE(shown(bs->spriteTitulo));
    }
}

// Once a touch counts as a swipe, only the sign of dx turns the page.
TEST_F(BestScoresTest, SwipesTurnThePageBySignOfDx) {
    struct Case {
        const char* name;
        int desde;
        float dx, dy;
        int hasta;
    };
    // The limit of 20 holds for each axis by itself: -20 and -20 are still a tap, though the
    // finger moved about 28 in a straight line. Past it on either axis dx decides, so -1 and -40
    // go to page 1, while dx 0 leaves the page alone.
    const Case cases[] = {
        {"left on page 0", 0, -30, 0, 1},
        {"right on page 0", 0, 30, 0, 0},
        {"right on page 1", 1, 30, 0, 0},
        {"left on page 1", 1, -30, 0, 1},
        {"mostly vertical, slightly left", 0, -1, -40, 1},
        {"vertical with dx 0", 0, 0, 40, 0},
        {"vertical with dx 0 on page 1", 1, 0, -40, 1},
        {"exactly 20 is a tap", 0, -20, -20, 0},
        {"21 is a swipe", 0, -21, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case opens the screen and later ones go on with it, so an arrow first brings
        // the page to desde, before the log is cleared.
        BestScores* bs = screen<BestScores>();
        if (bs == nullptr) {
            bs = abrir({});
        }
        if (bs->pagina != c.desde) {
            tapRect(c.desde == 1 ? bs->rectSiguiente : bs->rectAnterior);
        }
        ASSERT_EQ(bs->pagina, c.desde);
        game->clearLog();
        const Point fin(0.5f * cfg()->anchoPantalla, 0.6f * cfg()->altoPantalla);
        swipe(Point(fin.x - c.dx, fin.y - c.dy), fin);
        EXPECT_EQ(bs->pagina, c.hasta);
        // A swipe clicks only when the page changes, unlike the arrows in the next test.
        EXPECT_EQ(clicks(), c.desde != c.hasta ? 1 : 0);
        EXPECT_EQ(shown(bs->spriteSiguiente), c.hasta == 0);
    }
}

TEST_F(BestScoresTest, HiddenArrowsStillAnswer) {
    BestScores* bs = abrir({});
    tapRect(bs->rectAnterior);  // hidden on page 0
    EXPECT_EQ(bs->pagina, 0);
    EXPECT_EQ(clicks(), 1);
    tapRect(bs->rectSiguiente);
    tapRect(bs->rectSiguiente);  // hidden on page 1
    EXPECT_EQ(bs->pagina, 1);
    // All three taps clicked, though two of them left the page as it was.
    EXPECT_EQ(clicks(), 3);
    EXPECT_FALSE(shown(bs->spriteSiguiente));
}
