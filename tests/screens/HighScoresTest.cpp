/*
 * Checks the high-score table: the level and difficulty it opens on, the format, alignment and
 * shortening of its rows, and the frame-by-frame change of difficulty. Records are written
 * straight into the configuration before the screen is opened, and the screen is then reached by
 * touch through the menu and the level selection. The difficulty on show is kept apart from the
 * selected one, and several tests rely on that difference.
 */
#include "ScreenTest.h"

#include "screens/HighScores.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"

namespace {

class HighScoresTest : public ScreenTest {
protected:
    // Opens the tables from the level selection with the given selection.
    HighScores* abrir(int escenario, int dificultad) {
        // Has to be called while the main menu is running. The selection is stored before the
        // touches because the table takes its first level and difficulty from it.
        cfg()->escenario = escenario;
        cfg()->dificultad = dificultad;
        tapRect(screen<MenuPrincipal>()->rectJugar);
        tapRect(screen<SelEscenario>()->rectScores);
        HighScores* hs = screen<HighScores>();
        // ASSERT_NE works only in functions that return void, so a missing screen is reported here
        // and the null pointer is returned.
        EXPECT_NE(hs, nullptr);
        return hs;
    }

    std::string nombre(const HighScores* hs, int fila) const {
        return hs->etiquetasNombre[fila]->getString();
    }
    std::string tiempo(const HighScores* hs, int fila) const {
        return hs->etiquetasTiempo[fila]->getString();
    }
};

}  // namespace

TEST_F(HighScoresTest, OpensOnTheSelectedDifficultyAndCyclesFromThere) {
    struct Case {
        int dificultad;
        const char* primero;
        const char* trasPulsar;
    };
    const Case cases[] = {
        {0, "01. EASY  ", "01. MEDIUM  "},
        {1, "01. MEDIUM  ", "01. TOLVO  "},
        {2, "01. TOLVO  ", "01. EASY  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dificultad);
        // The previous case ended on the scores screen, while abrir starts from the main menu.
        reboot();
        vaciarTabla(cfg());
        ponerRecord(cfg(), 4, 0, 0, "EASY", 1000);
        ponerRecord(cfg(), 4, 1, 0, "MEDIUM", 2000);
        ponerRecord(cfg(), 4, 2, 0, "TOLVO", 3000);
        HighScores* hs = abrir(4, c.dificultad);
        EXPECT_EQ(hs->dificultadMostrada, c.dificultad);
        EXPECT_EQ(nombre(hs, 0), c.primero);
        EXPECT_TRUE(shown(hs->spritesNivel[c.dificultad]));
        EXPECT_EQ(hs->spriteMiniatura->getFile(), "PX-KT-GEOhMummy_Mini.png");
        tapRect(hs->rectNivel);
        // The new names appear in the fifth frame after the touch, so fewer frames would still
        // show the old row.
        game->advance(5);
        EXPECT_EQ(nombre(hs, 0), c.trasPulsar);
        // Browsing changes only dificultadMostrada. In the last case the table wraps round to EASY
        // while the selected difficulty stays 2.
        EXPECT_EQ(cfg()->dificultad, c.dificultad);
        EXPECT_EQ(cfg()->escenario, 4);
    }
}

TEST_F(HighScoresTest, PartlyFilledTableShowsEmptyRows) {
    vaciarTabla(cfg());
    ponerRecord(cfg(), 2, 1, 0, "ANA", 12345);
    ponerRecord(cfg(), 2, 1, 1, "BEA", 83456);
    ponerRecord(cfg(), 2, 1, 2, "CAROLINA", 6000000);
    HighScores* hs = abrir(2, 1);
    // A row is the two-digit rank, a point and a space, the name, then two spaces, so an empty
    // name leaves three spaces after the point.
    const char* nombres[10] = {"01. ANA  ",  "02. BEA  ",  "03. CAROLINA  ", "04.   ",
                               "05.   ",     "06.   ",     "07.   ",          "08.   ",
                               "09.   ",     "10.   "};
    // Times are stored in milliseconds and cut, not rounded, to hundredths: 12345 is 12.345 s and
    // shows as 00:12.34. Minutes don't roll over into hours, so 6000000 ms shows as 100 minutes.
    const char* tiempos[3] = {"00:12.34", "01:23.45", "100:00.00"};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nombre(hs, i), nombres[i]);
        EXPECT_EQ(tiempo(hs, i), i < 3 ? tiempos[i] : "00:00.00");
    }
}

TEST_F(HighScoresTest, RowsAreAlignedByTheirWidths) {
    vaciarTabla(cfg());
    ponerRecord(cfg(), 0, 0, 0, "ANA", 12345);
    HighScores* hs = abrir(0, 0);
    const float W = cfg()->anchoPantalla;
    const float H = cfg()->altoPantalla;
    // The cast drops the fraction. At escala 1 the product is 70 x 0.5 = 35.
    const int puntos = static_cast<int>(cfg()->escala * 70 * cfg()->escalaCurso);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const TextLabel* n = hs->etiquetasNombre[i];
        const TextLabel* t = hs->etiquetasTiempo[i];
        EXPECT_EQ(n->getPointSize(), puntos);
        EXPECT_EQ(n->getFontFile(), "PX-KT-FMonaco.dfont");
        // A label's position is its centre, so half the width is taken off to find the left edge.
        // Names start at 0.4 of the width and times end at 0.9, whatever the length of the text.
        EXPECT_NEAR(n->getPosition().x - n->getContentSize().width / 2, 0.4 * W, 0.01);
        EXPECT_NEAR(t->getPosition().x + t->getContentSize().width / 2, 0.9 * W, 0.01);
        // Rows are a fifteenth of the height apart and y falls as the rank grows: the first row is
        // at about 0.808 H and the tenth at about 0.208 H.
        EXPECT_NEAR(n->getPosition().y, H * (0.875 - (i + 1) / 15.0), 0.01);
        EXPECT_FLOAT_EQ(t->getPosition().y, n->getPosition().y);
    }
    if (cfg()->escala == 1.0f) {
        EXPECT_EQ(puntos, 35);
    }
}

// A name typed on the record keyboard (ten characters, up to 20 bytes)
// shows whole; a longer one, which only a hand-written or damaged store
// holds, is cut at a character boundary with an ellipsis. No row reaches
// into the time column.
TEST_F(HighScoresTest, NamesFitTheirColumn) {
    const char* const N = "\xC3\x91";  // capital n with tilde, two bytes
    const std::string tildes = std::string(N) + N + N + N + N + N + N + N + N;  // nine
    struct Case {
        std::string guardado;
        std::string mostrado;
    };
    // Length counts in characters, not bytes. Ten tilded letters and nine of them followed by AB
    // both take 20 bytes, but the first has ten characters and stays whole, while the second has
    // eleven and keeps nine plus the ellipsis. The last case mixes one-byte and two-byte letters,
    // so a cut at a fixed byte offset would give a different text.
    const Case cases[] = {
        {"WWWWWWWWWW", "WWWWWWWWWW"},
        {tildes + N, tildes + N},
        {"ABCDEFGHIJK", "ABCDEFGHI\xE2\x80\xA6"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHI\xE2\x80\xA6"},
        {tildes + "AB", tildes + "\xE2\x80\xA6"},
        {std::string("A") + N + "A" + N + "A" + N + "A" + N + "A" + N + "A",
         std::string("A") + N + "A" + N + "A" + N + "A" + N + "A\xE2\x80\xA6"},
    };
    vaciarTabla(cfg());
    int fila = 0;
    for (const Case& c : cases) {
        ponerRecord(cfg(), 1, 0, fila, c.guardado.c_str(), 1000.0f + fila);
        ++fila;
    }
    HighScores* hs = abrir(1, 0);
    fila = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guardado);
        char numero[8];
        snprintf(numero, sizeof numero, "%02d. ", fila + 1);
        EXPECT_EQ(nombre(hs, fila), numero + c.mostrado + "  ");
        const TextLabel* n = hs->etiquetasNombre[fila];
        const TextLabel* t = hs->etiquetasTiempo[fila];
        // The rank and the trailing spaces are part of the label, so they count in the width that
        // must end before the time begins.
        EXPECT_LE(n->getPosition().x + n->getContentSize().width / 2,
                  t->getPosition().x - t->getContentSize().width / 2);
        ++fila;
    }
}

TEST_F(HighScoresTest, DifficultyChangeSwapsImagesOverFiveFrames) {
    vaciarTabla(cfg());
    ponerRecord(cfg(), 0, 1, 0, "MEDIUM", 2000);
    HighScores* hs = abrir(0, 0);
    game->clearLog();
    tapRect(hs->rectNivel);
    // The shown difficulty changes at the touch itself, while the images and names follow over the
    // next frames.
    EXPECT_EQ(hs->dificultadMostrada, 1);
    EXPECT_FALSE(hs->isTouchEnabled());
    // The old image stays for frames 1 and 2, the change image covers frames 3 and 4, and the new
    // image arrives with the new names in frame 5.
    const bool cambio[5] = {false, false, true, true, false};
    for (int f = 0; f < 5; ++f) {
        SCOPED_TRACE(f + 1);
        // A second touch during the change does nothing.
        tapRect(hs->rectNivel);
        tapRect(hs->rectVolver);
        game->advance(1);
        EXPECT_EQ(shown(hs->spriteCambioNivel), cambio[f]);
        EXPECT_EQ(shown(hs->spritesNivel[0]), f < 2);
        EXPECT_EQ(shown(hs->spritesNivel[1]), f == 4);
        EXPECT_EQ(nombre(hs, 0), f == 4 ? "01. MEDIUM  " : "01.   ");
    }
    EXPECT_TRUE(hs->isTouchEnabled());
    EXPECT_EQ(hs->dificultadMostrada, 1);
    // Ten more touches were made during the change, and none of them clicked or was kept for
    // later.
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(game->screenName(), "HighScores");
}

TEST_F(HighScoresTest, SendsItsEventThenShowsTheBanner) {
    tapRect(screen<MenuPrincipal>()->rectJugar);
    // The level selection makes a banner call of its own, which is cleared here so that only the
    // table's calls are compared.
    game->clearLog();
    tapRect(screen<SelEscenario>()->rectScores);
    EXPECT_EQ(hostLines(),
              (std::vector<std::string>{"host enviarEvento Usabilidad AccesoPantallas HighScores 0",
                                        "host showBanner"}));
}
