/*
 * Lists the record table of one course at one difficulty and lets the player step through the
 * difficulties. Each row is written into text buffers, handed to its labels and then placed by the
 * width of the result. A tap on the level picture only picks the next difficulty and starts a
 * change; update carries it out over a few frames and refreshes the rows at the end. Touches stay
 * off from the tap until that last frame.
 */
#include "screens/HighScores.h"

#include <cstdio>

#include "core/AndUtil.h"
#include "core/Configuracion.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "screens/SelEscenario.h"
#include "screens/SpriteEstirado.h"
#include "screens/UtilPantalla.h"

Scene* HighScores::scene(Configuracion* configuracion) {
    return UtilPantalla::escenaCon<HighScores>(configuracion);
}

HighScores::HighScores(Configuracion* config) : configuracion(config) {
    configuracion->puenteHost->enviarEvento("Usabilidad", "AccesoPantallas", "HighScores", 0);
    setTouchEnabled(true);
    // A copy, so browsing the tables leaves the difficulty in the configuration as it was. It
    // indexes the level sprites and the record table, hence the fallback to 0 outside 0 to 2.
    dificultadMostrada = configuracion->dificultad;
    if (dificultadMostrada < 0 || dificultadMostrada > 2) {
        dificultadMostrada = 0;
    }
    fila = 0;
    inicializarRecursosGraficos();
    scheduleUpdate();
}

void HighScores::inicializarRecursosGraficos() {
    Configuracion* c = configuracion;
    const float e = c->escala;
    const float W = c->anchoPantalla;
    const float H = c->altoPantalla;
    using U = UtilPantalla;

    spriteFondo = U::anadirFondo(this, c);

    spritePanel = SpriteEstirado::create("PX-KT-GPanelHS.png");
    spritePanel->setPosition(W * 0.5f, H * 0.5f);
    spritePanel->setScale(e);
    // Horizontal factor relative to the scale set above: a fill scale of 0.75 with e at 0.5 gives
    // 1.5. A scale of zero or less takes 1 instead of dividing by it.
    spritePanel->setEstiramientoX(e > 0.0f ? c->escalaRelleno / e : 1.0f);
    addChild(spritePanel);

    spriteMiniatura = U::anadirSprite(this, SelEscenario::archivosEscenario[escenarioMostrado()],
                                      e, Point(W * 0.2f, H * 0.68f));

    // The first level image sets the touch area, and all three levels and the change picture are
    // centred on it.
    const Size nivel = U::tamanoImagen(SelEscenario::archivosNivel[0]);
    rectNivel = Rect(W * 0.2f - nivel.width * 0.5f * e, H * 0.44f - nivel.height * 0.5f * e,
                     nivel.width * e, nivel.height * e);
    for (int i = 0; i < 3; ++i) {
        spritesNivel[i] =
            U::anadirSprite(this, SelEscenario::archivosNivel[i], e, U::centro(rectNivel), false);
    }
    spritesNivel[dificultadMostrada]->setVisible(true);
    spriteCambioNivel =
        U::anadirSprite(this, "PX-KT-BNivelCambio.png", e, U::centro(rectNivel), false);

    rectVolver = U::rectEsquinaIzquierda(c, U::tamanoImagen("PX-KT-IVolver.png"));
    spriteVolver = U::anadirSprite(this, "PX-KT-IVolver.png", e, U::centro(rectVolver));

    // Worked out in float, like the rest of this layout.
    const int puntos = static_cast<int>(e * 70 * c->escalaCurso);
    // Each row goes in this order: the labels take their text from the buffers, and colocarFila
    // needs the finished labels to measure them. The empty Point is only a placeholder until then.
    for (fila = 0; fila < NUM_FILAS; ++fila) {
        escribirFila(fila);
        etiquetasNombre[fila] =
            U::anadirEtiqueta(this, lineasNombre[fila], U::FUENTE_TEXTOS, puntos, 56, 56, 56,
                              Point());
        etiquetasTiempo[fila] =
            U::anadirEtiqueta(this, textosTiempo[fila], U::FUENTE_TEXTOS, puntos, 56, 56, 56,
                              Point());
        colocarFila(fila);
    }
    fila = 0;

    c->puenteHost->showAd();
}

// Any course number outside 0 to 7 shows course 0, which keeps the table and picture lookups in
// range.
int HighScores::escenarioMostrado() const {
    const int escenario = configuracion->escenario;
    return (escenario >= 0 && escenario <= 7) ? escenario : 0;
}

// Fills the buffers of row i without touching its labels. Ranks are padded to two digits, so row 0
// starts with "01. ". snprintf cuts text that is too long for its buffer.
void HighScores::escribirFila(int i) {
    const Configuracion::Highscore& t =
        configuracion->tablaRecords[escenarioMostrado()][dificultadMostrada][i];
    const std::string nombre = UtilPantalla::nombreVisible(t.nombre, sizeof t.nombre);
    snprintf(lineasNombre[i], sizeof lineasNombre[i], "%02i. %s  ", i + 1, nombre.c_str());
    const Crono crono = configuracion->actualizarCrono(0, 0, t.tiempo);
    snprintf(textosTiempo[i], sizeof textosTiempo[i], "%s", crono.texto);
}

void HighScores::colocarFila(int i) {
    const float W = configuracion->anchoPantalla;
    const float H = configuracion->altoPantalla;
    const float y = H * (0.875f - (i + 1) / 15.0f);
    TextLabel* nombre = etiquetasNombre[i];
    TextLabel* tiempo = etiquetasTiempo[i];
    nombre->setPosition(W * 0.4f + nombre->getContentSize().width / 2, y);
    tiempo->setPosition(W * 0.9f - tiempo->getContentSize().width / 2, y);
}

void HighScores::actualizaScores() {
    for (int i = 0; i < NUM_FILAS; ++i) {
        escribirFila(i);
        etiquetasNombre[i]->setString(lineasNombre[i]);
        etiquetasTiempo[i]->setString(textosTiempo[i]);
        // New text changes the label width, so the row must be placed again to keep its edges
        // aligned.
        colocarFila(i);
    }
}

void HighScores::touchesEnded(const std::vector<Touch>& toques) {
    Point p;
    if (!UtilPantalla::puntoToque(this, toques, p)) {
        return;
    }
    if (rectVolver.containsPoint(p)) {
        UtilPantalla::volverAtras(this, configuracion, Configuracion::PANTALLA_HIGHSCORES);
    }
    if (rectNivel.containsPoint(p)) {
        // Keeps a second tap from restarting the change midway; update turns touches on again.
        setTouchEnabled(false);
        UtilPantalla::clic(configuracion);
        // Cycles 0, 1, 2 and back to 0. From here the number is already the new one, while the
        // picture and rows still show the old.
        dificultadMostrada = dificultadMostrada == 2 ? 0 : dificultadMostrada + 1;
        cambiandoNivel = true;
        pasoCambioNivel = 1;
    }
}

// Counts frames, not time. After a tap, the first two updates only count, the third and fourth
// show the change picture, and the fifth shows the new level with its scores.
void HighScores::update(float) {
    if (!cambiandoNivel) {
        return;
    }
    if (pasoCambioNivel > 4) {
        cambiandoNivel = false;
        spriteCambioNivel->setVisible(false);
        spritesNivel[dificultadMostrada]->setVisible(true);
        actualizaScores();
        setTouchEnabled(true);
        return;
    }
    if (pasoCambioNivel == 3 || pasoCambioNivel == 4) {
        // Works back to the level still on screen, since the tap has already stored the new one: 0
        // came from 2, and otherwise it is one less.
        const int anterior = dificultadMostrada == 0 ? 2 : dificultadMostrada - 1;
        spritesNivel[anterior]->setVisible(false);
        spriteCambioNivel->setVisible(true);
    }
    ++pasoCambioNivel;
}
