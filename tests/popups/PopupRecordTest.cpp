// The record name entry: panel and keyboard layout, the key map of the three
// keyboard pages typed at key centres, shift and page keys, the name limits
// and the two-byte letters, and the position text.
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "popups/PopupRecord.h"

namespace {

const char* const TECLA = "PX-KT-STecla.ogg";
const char* const DEL = "<delete>";
const char* const SHIFT = "<shift>";
const char* const PAGE = "<page>";

// What each key does, by page (capital, small, signs), row and column.
const char* const MAPA[3][4][10] = {
    {{"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"},
     {"A", "S", "D", "F", "G", "H", "J", "K", "L", "\xC3\x91"},
     {SHIFT, "Z", "X", "C", "V", "B", "N", "M", PAGE, DEL},
     {DEL, " ", " ", " ", " ", " ", DEL, DEL, DEL, DEL}},
    {{"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"},
     {"a", "s", "d", "f", "g", "h", "j", "k", "l", "\xC3\xB1"},
     {SHIFT, "z", "x", "c", "v", "b", "n", "m", PAGE, DEL},
     {DEL, " ", " ", " ", " ", " ", DEL, DEL, DEL, DEL}},
    {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
     {"-", "/", "*", ".", "_", ":", ";", "(", ")", "&"},
     {DEL, "#", "@", "+", "\"", "?", "!", "\xC3\xA7", PAGE, DEL},
     {DEL, " ", " ", " ", " ", " ", DEL, DEL, DEL, DEL}},
};

// Drives one popup by key row and column, sending points straight to controlTeclado, so no touch
// events are involved and the popup can stay hidden as built. The tests then read the label, the
// page images, the key slots in config and the log of sounds.
class PopupRecordTest : public PopupFixture {
protected:
    void construirCon(float escala) {
        ajustar(escala, 1024.0f, 768.0f);
        popup = construir<PopupRecord>();
    }

    float celda() const { return 90.0f * config->escala; }

    Point centro(int fila, int columna) const {
        const Rect& r = config->rectTeclado;
        // y grows upwards, so row 0 lies just under getMaxY. At escala 0.75 a cell is 67.5 wide
        // and the grid starts at x 174.5 with its top at y 522.75, which puts the centre of key
        // (0, 0) at (208.25, 489).
        return Point(r.getMinX() + (columna + 0.5f) * celda(), r.getMaxY() - (fila + 0.5f) * celda());
    }

    void pulsar(int fila, int columna) { popup->controlTeclado(centro(fila, columna)); }
    // Holds on the two letter pages only; on the signs page the same cell deletes.
    void pulsarShift() { pulsar(2, 0); }
    void pulsarPagina() { pulsar(2, 8); }

    std::string nombre() const { return popup->etiquetaNombre->getString(); }

    // Which page images are visible: capital, small, signs.
    std::vector<bool> paginas() const {
        // The flags are independent, as the pages lie over each other: true, true, false means the
        // small page covers the capital one.
        return {popup->spriteTecladoMayusculas->isVisible(), popup->spriteTecladoMinusculas->isVisible(),
                popup->spriteTecladoSimbolos->isVisible()};
    }

    int ocupadas() const {
        int n = 0;
        // A slot holding -1 is free.
        for (int k : config->teclasNombre) n += k != -1;
        return n;
    }

    PopupRecord* popup = nullptr;
};

class PopupRecordEscala : public PopupRecordTest, public ::testing::WithParamInterface<float> {};

TEST_P(PopupRecordEscala, Layout) {
    construirCon(GetParam());
    const float e = GetParam();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->isTouchEnabled());
    EXPECT_EQ(popup->getColor().a, 150);

    const std::vector<Node*> hijos = popup->getChildren();
    ASSERT_EQ(hijos.size(), 6u);
    EXPECT_EQ(hijos[0], popup->spriteTecladoMayusculas);
    EXPECT_EQ(hijos[1], popup->spriteTecladoMinusculas);
    EXPECT_EQ(hijos[2], popup->spriteTecladoSimbolos);
    EXPECT_EQ(hijos[3], popup->etiquetaNombre);
    EXPECT_EQ(hijos[4], popup->etiquetaPosicion);
    auto* visto = dynamic_cast<Sprite*>(hijos[5]);
    ASSERT_NE(visto, nullptr);
    EXPECT_EQ(visto->getFile(), "PX-KT-IVise.png");
    EXPECT_EQ(popup->spriteTecladoMayusculas->getFile(), "PX-KT-GTecladoTXT.png");
    EXPECT_EQ(popup->spriteTecladoMinusculas->getFile(), "PX-KT-GTecladoTXTMIN.png");
    EXPECT_EQ(popup->spriteTecladoSimbolos->getFile(), "PX-KT-GTecladoSYM.png");
    EXPECT_EQ(paginas(), (std::vector<bool>{true, false, false}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(hijos[i]->getScale(), e);
        EXPECT_FLOAT_EQ(hijos[i]->getPosition().x, 512.0f);
        EXPECT_FLOAT_EQ(hijos[i]->getPosition().y, 384.0f);
    }

    // The keyboard image is 900 x 550: a 90-point name band, four rows of
    // keys and the accept square below them.
    const Rect& p = config->rectPanelRecord;
    EXPECT_NEAR(p.getMidX(), 512.0f, 1e-3);
    EXPECT_NEAR(p.getMidY(), 384.0f, 1e-3);
    EXPECT_NEAR(p.size.width, 900.0f * e, 1e-3);
    EXPECT_NEAR(p.size.height, 550.0f * e, 1e-3);
    const Rect& t = config->rectTeclado;
    EXPECT_NEAR(t.getMinX(), p.getMinX(), 1e-3);
    EXPECT_NEAR(t.size.width, p.size.width, 1e-3);
    EXPECT_NEAR(t.getMaxY(), p.getMaxY() - 90.0f * e, 1e-3);
    EXPECT_NEAR(t.size.height, 360.0f * e, 1e-3);

    const int puntos = e == 1.0f ? 60 : 45;
    for (TextLabel* etiqueta : {popup->etiquetaNombre, popup->etiquetaPosicion}) {
        EXPECT_EQ(etiqueta->getPointSize(), puntos);
        EXPECT_EQ(etiqueta->getFontFile(), "PX-KT-FChalkduster.ttf");
        const Color c = etiqueta->getColor();
        EXPECT_EQ(c.r, 255);
        EXPECT_EQ(c.g, 80);
        EXPECT_EQ(c.b, 80);
    }
    EXPECT_EQ(popup->etiquetaNombre->getString(), "");
    EXPECT_EQ(popup->etiquetaPosicion->getString(), " ");
    EXPECT_NEAR(popup->etiquetaPosicion->getPosition().x, p.getMaxX() - 55.0f * e, 1e-3);
    EXPECT_NEAR(popup->etiquetaPosicion->getPosition().y, p.getMaxY() - 45.0f * e, 1e-3);
    EXPECT_FLOAT_EQ(visto->getScale(), e);
    EXPECT_NEAR(visto->getPosition().x, p.getMaxX() - 50.0f * e, 1e-3);
    EXPECT_NEAR(visto->getPosition().y, p.getMinY() + 50.0f * e, 1e-3);

    // The name starts 175 points from the panel's left edge however long it is.
    for (const char* texto : {"Q", "QWERTYUIOP"}) {
        popup->inicializar();
        // Key numbers of the first capital row run from 0 to 9 in this order, so a letter's index
        // in the string is its key number: E is 2.
        for (const char* c = texto; *c; ++c)
            popup->addTecla(static_cast<int>(std::string("QWERTYUIOP").find(*c)));
        popup->actualizarNombre();
        const TextLabel* n = popup->etiquetaNombre;
        EXPECT_EQ(n->getString(), texto);
        EXPECT_GT(n->getContentSize().width, 0.0f);
        // getPosition is the label's centre, so half the width is taken off to find its left edge.
        // At escala 1 that edge is at 62 + 175 = 237, and a name 100 wide has its centre at 287.
        EXPECT_NEAR(n->getPosition().x - n->getContentSize().width / 2, p.getMinX() + 175.0f * e, 1e-2);
        EXPECT_NEAR(n->getPosition().y, p.getMaxY() - 45.0f * e, 1e-3);
    }
}

// Every key of every page, pressed at its centre after one letter has been
// typed: it appends its character (storing page x 28 + key, 20 for a space),
// deletes, or switches the shift or the page; each press clicks once.
TEST_P(PopupRecordEscala, KeyMap) {
    construirCon(GetParam());
    for (int pagina = 0; pagina < 3; ++pagina) {
        for (int fila = 0; fila < 4; ++fila) {
            for (int columna = 0; columna < 10; ++columna) {
                const std::string accion = MAPA[pagina][fila][columna];
                SCOPED_TRACE(testing::Message() << "page " << pagina << " row " << fila << " column "
                                                << columna << " " << accion);
                // Each of the 120 presses starts from a reset popup, so one failed press cannot
                // disturb the next.
                popup->inicializar();
                if (pagina == 1) pulsarShift();
                if (pagina == 2) pulsarPagina();
                // Key 0 is Q whatever page is showing, so the name reads Q before the press on all
                // three pages.
                popup->addTecla(0);
                popup->actualizarNombre();
                const std::vector<bool> antes = paginas();
                // Switching the page clicked too, so the log is emptied after the preparation and
                // counts only the press under test.
                limpiarRegistro();

                pulsar(fila, columna);

                EXPECT_EQ(reproducidos(TECLA), 1);
                if (accion == DEL) {
                    EXPECT_EQ(nombre(), "");
                    EXPECT_EQ(ocupadas(), 0);
                    EXPECT_EQ(paginas(), antes);
                } else if (accion == SHIFT) {
                    EXPECT_EQ(nombre(), "Q");
                    // Shift exists on pages 0 and 1 alone and flips the state: from the small page
                    // it gives capitals, from the capital page small letters.
                    EXPECT_EQ(popup->mayusculas, pagina == 1);
                    EXPECT_EQ(paginas(), (std::vector<bool>{pagina == 1, pagina == 0, false}));
                } else if (accion == PAGE) {
                    EXPECT_EQ(nombre(), "Q");
                    EXPECT_EQ(popup->modoLetras, pagina == 2);
                    const bool minusculas = pagina == 1;
                    // Going to the signs hides the capital page but leaves the small one visible
                    // underneath: page 0 gives false, false, true and page 1 gives false, true,
                    // true. Coming back from page 2 gives true, false, false.
                    EXPECT_EQ(paginas(), (std::vector<bool>{pagina == 2, minusculas, pagina != 2}));
                } else {
                    EXPECT_EQ(nombre(), "Q" + accion);
                    // The cedilla on the signs page, row 2 column 7, is 2 x 28 + 20 + 7 = 83.
                    // Number 20 would be the shift key of the capital page, which adds no
                    // character, so the space can use it on every page.
                    const int indice = accion == " " ? 20 : pagina * 28 + fila * 10 + columna;
                    EXPECT_EQ(config->teclasNombre[1], indice);
                    EXPECT_EQ(ocupadas(), 2);
                    EXPECT_EQ(paginas(), antes);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Escalas, PopupRecordEscala, ::testing::Values(0.75f, 1.0f));

TEST_F(PopupRecordTest, ShiftAndPageKeys) {
    construirCon(0.75f);
    pulsarShift();
    pulsar(0, 0);
    EXPECT_EQ(nombre(), "q");
    EXPECT_EQ(paginas(), (std::vector<bool>{false, true, false}));
    pulsarPagina();
    pulsar(0, 0);
    EXPECT_EQ(nombre(), "q1");
    EXPECT_EQ(paginas(), (std::vector<bool>{false, true, true}));
    // Back from the signs page with the shift still in force: the small page
    // shows over the capital one and types small letters.
    pulsarPagina();
    EXPECT_TRUE(popup->modoLetras);
    EXPECT_FALSE(popup->mayusculas);
    EXPECT_EQ(paginas(), (std::vector<bool>{true, true, false}));
    // Shift is not used up by a letter or by a visit to the signs page: only the next press of
    // shift brings capitals back.
    pulsar(0, 0);
    EXPECT_EQ(nombre(), "q1q");
    pulsarShift();
    pulsar(0, 0);
    EXPECT_EQ(nombre(), "q1qQ");
    EXPECT_EQ(paginas(), (std::vector<bool>{true, false, false}));
}

TEST_F(PopupRecordTest, NameKeepsTenKeys) {
    construirCon(0.75f);
    limpiarRegistro();
    // The first ten keys fill the name; A and S then click but add nothing, hence 12 clicks with
    // ten letters.
    const int teclas[12][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5},
                               {0, 6}, {0, 7}, {0, 8}, {0, 9}, {1, 0}, {1, 1}};
    for (const auto& t : teclas) pulsar(t[0], t[1]);
    EXPECT_EQ(nombre(), "QWERTYUIOP");
    EXPECT_EQ(reproducidos(TECLA), 12);
    // A space does not fit either; delete still works on a full name.
    pulsar(3, 3);
    EXPECT_EQ(nombre(), "QWERTYUIOP");
    pulsar(2, 9);
    EXPECT_EQ(nombre(), "QWERTYUIO");
    EXPECT_EQ(reproducidos(TECLA), 14);
}

TEST_F(PopupRecordTest, TenTwoByteLettersMakeTwentyBytes) {
    construirCon(0.75f);
    // The eleventh press is refused: the limit counts keys, not bytes, so ten two-byte letters are
    // kept whole.
    for (int i = 0; i < 11; ++i) pulsar(1, 9);
    std::string esperado;
    for (int i = 0; i < 10; ++i) esperado += "\xC3\x91";
    EXPECT_EQ(nombre(), esperado);
    EXPECT_EQ(nombre().size(), 20u);
    // 19 is row 1, column 9: 1 x 10 + 9.
    for (int k : config->teclasNombre) EXPECT_EQ(k, 19);
}

TEST_F(PopupRecordTest, DeleteOnEmptyNameOnlyClicks) {
    construirCon(0.75f);
    limpiarRegistro();
    pulsar(2, 9);
    pulsar(3, 0);
    EXPECT_EQ(nombre(), "");
    EXPECT_EQ(ocupadas(), 0);
    EXPECT_EQ(reproducidos(TECLA), 2);
    popup->delTecla();
    EXPECT_EQ(ocupadas(), 0);
}

TEST_F(PopupRecordTest, InicializarReturnsToAnEmptyCapitalPage) {
    construirCon(0.75f);
    // These presses leave small letters in force, the signs page showing and q2 typed, so
    // inicializar has all of it to undo.
    pulsarShift();
    pulsar(0, 0);
    pulsarPagina();
    pulsar(0, 1);
    popup->inicializar();
    EXPECT_EQ(ocupadas(), 0);
    EXPECT_EQ(nombre(), "");
    EXPECT_TRUE(popup->modoLetras);
    EXPECT_TRUE(popup->mayusculas);
    EXPECT_EQ(paginas(), (std::vector<bool>{true, false, false}));
    // Typing once more shows that the key map went back to capitals, and not only the page images.
    pulsar(0, 0);
    EXPECT_EQ(nombre(), "Q");
}

// The grid's edges belong to it: the right edge is the last column and the
// bottom edge the last row, never a key of the next row.
TEST_F(PopupRecordTest, GridEdges) {
    construirCon(0.75f);
    const Rect& t = config->rectTeclado;
    limpiarRegistro();
    popup->controlTeclado(Point(t.getMinX(), t.getMaxY()));
    // Dividing the full width by the cell gives 675 / 67.5 = 10, one past the last column; taken
    // as it is, row 0 column 10 would be key 10, the A of the next row. The expected key is P.
    popup->controlTeclado(Point(t.getMaxX(), t.getMaxY() - 0.5f * celda()));
    popup->controlTeclado(Point(t.getMaxX(), t.getMaxY() - 1.5f * celda()));
    popup->controlTeclado(Point(t.getMinX() + 3.5f * celda(), t.getMinY()));
    EXPECT_EQ(nombre(), "QP\xC3\x91 ");
    EXPECT_EQ(reproducidos(TECLA), 4);
}

TEST_F(PopupRecordTest, TouchesOffTheGridAreNotKeys) {
    construirCon(0.75f);
    const Rect& p = config->rectPanelRecord;
    const Rect& t = config->rectTeclado;
    limpiarRegistro();
    popup->controlTeclado(Point(p.getMaxX() - 10.0f, p.getMinY() + 10.0f));  // accept square
    popup->controlTeclado(Point(t.getMidX(), t.getMaxY() + 10.0f));          // name band
    popup->controlTeclado(Point(t.getMinX() - 1.0f, t.getMidY()));
    EXPECT_EQ(nombre(), "");
    EXPECT_EQ(reproducidos(TECLA), 0);
}

TEST_F(PopupRecordTest, PositionText) {
    construirCon(0.75f);
    const std::pair<int, const char*> casos[] = {{0, "01"}, {4, "05"}, {9, "10"}};
    for (const auto& c : casos) {
        // The stored position counts from 0 and the text from 1, padded to two digits: 4 shows as
        // 05, 9 as 10. The value is read from config, so it is set before the call.
        config->posicionRecord = c.first;
        popup->actualizarPosicion();
        EXPECT_EQ(popup->etiquetaPosicion->getString(), c.second);
    }
}

}  // namespace
