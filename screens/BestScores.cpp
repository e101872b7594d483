/*
 * Ranks saved results into a hall of fame and shows it on two pages. The constructor builds the
 * pictures, has informaScores fill mejores from the record tables in Configuracion, and then turns
 * each slot into three labels. Labels of both pages are created at once and stay alive; turning a
 * page only switches visibility according to pagina. Touches arrive in pairs: touchesBegan keeps
 * the starting point, and touchesEnded compares it with the end point to tell a swipe from a tap.
 */
#include "screens/BestScores.h"

#include <cstring>

#include "core/AndUtil.h"
#include "core/Configuracion.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"
#include "screens/UtilPantalla.h"

namespace {

// Indexed by the difficulty number, so the order must stay 0, 1, 2. An empty slot carries -1 and
// must be caught before the lookup.
const char* const kNiveles[3] = {"Level Easy", "Level Medium", "Level Tolvo"};
const char* const kVacio = "--";

}  // namespace

Scene* BestScores::scene(Configuracion* configuracion) {
    return UtilPantalla::escenaCon<BestScores>(configuracion);
}

// The order matters: crearEtiquetasResultados reads mejores, so informaScores has to run before
// it. pagina starts at 0, matching the first four courses that the two building methods leave
// visible.
BestScores::BestScores(Configuracion* config) : configuracion(config) {
    configuracion->puenteHost->enviarEvento("Usabilidad", "AccesoPantallas", "BestScores", 0);
    pagina = 0;
    setTouchEnabled(true);
    UtilPantalla::iniciarMusicaPendiente(configuracion);
    inicializarRecursosGraficos();
    informaScores();
    crearEtiquetasResultados();
    configuracion->puenteHost->showAd();
}

// Centre of the course's column. The remainder makes both pages share four columns at 0.125,
// 0.375, 0.625 and 0.875 of the width: course 5 gives 5 % 4 = 1 and so 0.375.
float BestScores::xColumna(int escenario) const {
    return configuracion->anchoPantalla * (0.125f + 0.25f * (escenario % 4));
}

void BestScores::inicializarRecursosGraficos() {
    Configuracion* c = configuracion;
    const float s = c->escala;
    const float W = c->anchoPantalla;
    const float H = c->altoPantalla;
    using U = UtilPantalla;

    spriteFondo = U::anadirFondo(this, c);
    for (int e = 0; e < NUM_ESCENARIOS; ++e) {
        spritesEscenario[e] = U::anadirSprite(this, SelEscenario::archivosEscenario[e], 0.7f * s,
                                              Point(xColumna(e), 0.64f * H), e <= 3);
    }
    // One pair of panels per column, not per course: both pages use them, so mostrarPagina leaves
    // them alone.
    for (int i = 0; i < 4; ++i) {
        spritesPanelNombre[i] = U::anadirSprite(this, "PX-KT-GPanelNombreEscen.png", 1.1f * s,
                                                Point(xColumna(i), 0.76f * H));
        spritesPanelMejor[i] =
            U::anadirSprite(this, "PX-KT-GPanelBest.png", s, Point(xColumna(i), 0.34f * H));
    }
    const int puntosEscenario = U::puntosFuente(65, c);
    for (int e = 0; e < NUM_ESCENARIOS; ++e) {
        etiquetasEscenario[e] =
            U::anadirEtiqueta(this, SelEscenario::nombresEscenario[e], U::FUENTE_TITULOS,
                              puntosEscenario, 240, 240, 240, Point(xColumna(e), 0.76f * H),
                              e <= 3);
    }
    spriteTitulo = U::anadirSprite(this, "PX-KT-GHallOfFame.png", s, Point(0.5f * W, 0.83f * H));

    // The touch areas come first and the sprites are centred on them, so picture and touch area
    // stay together if the layout changes. The previous arrow starts hidden because page 0 is
    // shown first.
    rectVolver = U::rectEsquinaIzquierda(c, U::tamanoImagen("PX-KT-IVolver.png"));
    rectAnterior = U::rectEsquinaDerecha(c, U::tamanoImagen("PX-KT-IPrev.png"), 0.1221f);
    rectSiguiente = U::rectEsquinaDerecha(c, U::tamanoImagen("PX-KT-INext.png"), 0.0098f);
    spriteVolver = U::anadirSprite(this, "PX-KT-IVolver.png", s, U::centro(rectVolver));
    spriteAnterior = U::anadirSprite(this, "PX-KT-IPrev.png", s, U::centro(rectAnterior), false);
    spriteSiguiente = U::anadirSprite(this, "PX-KT-INext.png", s, U::centro(rectSiguiente));
}

void BestScores::crearEtiquetasResultados() {
    Configuracion* c = configuracion;
    const float H = c->altoPantalla;
    using U = UtilPantalla;
    const int puntosNombre = U::puntosFuente(55, c);
    const int puntosDetalle = U::puntosFuente(40, c);
    // Rank k moves a group of three lines down by 0.14 of the height. Names lie at 0.52, 0.38 and
    // 0.24, with the level 0.04 and the time 0.08 below each, so the nine lines are centred on
    // 0.34, where the panel is.
    for (int e = 0; e < NUM_ESCENARIOS; ++e) {
        const float x = xColumna(e);
        for (int k = 0; k < NUM_MEJORES; ++k) {
            const Resultado& r = mejores[e][k];
            // Decides all three texts of the slot; it also keeps the -1 of an empty slot from
            // indexing kNiveles.
            const bool vacio = r.dificultad < 0;
            const Crono crono = c->actualizarCrono(0, 0, r.tiempo);
            const std::string nombre =
                vacio ? kVacio : U::nombreVisible(r.nombre, sizeof r.nombre);
            const char* nivel = vacio ? kVacio : kNiveles[r.dificultad];
            const char* tiempo = vacio ? kVacio : crono.texto;
            etiquetasNombre[e][k] = U::anadirEtiqueta(this, nombre, U::FUENTE_TEXTOS, puntosNombre,
                                                      56, 56, 56, Point(x, H * (0.52f - 0.14f * k)),
                                                      e <= 3);
            etiquetasNivel[e][k] = U::anadirEtiqueta(this, nivel, U::FUENTE_TEXTOS, puntosDetalle,
                                                     56, 56, 56, Point(x, H * (0.48f - 0.14f * k)),
                                                     e <= 3);
            etiquetasTiempo[e][k] = U::anadirEtiqueta(this, tiempo, U::FUENTE_TEXTOS,
                                                      puntosDetalle, 56, 56, 56,
                                                      Point(x, H * (0.44f - 0.14f * k)), e <= 3);
        }
    }
}

// Clears every slot before merging, so a second call does not enter the same results twice. It
// changes mejores only; labels already created keep their text.
void BestScores::informaScores() {
    for (int e = 0; e < NUM_ESCENARIOS; ++e) {
        for (int k = 0; k < NUM_MEJORES; ++k) {
            mejores[e][k] = Resultado();
        }
    }
    for (int e = 0; e < NUM_ESCENARIOS; ++e) {
        for (int d = 0; d < Configuracion::NUM_DIFICULTADES; ++d) {
            for (int p = 0; p < Configuracion::NUM_POSICIONES; ++p) {
                const Configuracion::Highscore& entrada = configuracion->tablaRecords[e][d][p];
                // A time of 0 marks a free slot in mejores, so only times above 0 may go in.
                // Written as a negation, the test also skips a time that is not a number.
                if (!(entrada.tiempo > 0)) {
                    continue;
                }
                colocarResultado(e, d, entrada.nombre, entrada.tiempo);
            }
        }
    }
}

// Insertion into a list kept fastest first, with free slots at the end. With 50, 70 and 90 stored,
// a new 60 fails the first test, passes the second and leaves 50, 60 and 70; the 90 drops out. The
// comparisons are strict, so on equal times the one entered earlier stays ahead, which between
// difficulties means the lower number.
void BestScores::colocarResultado(int escenario, int dificultad, const char* nombre,
                                  float tiempo) {
    Resultado nuevo;
    nuevo.dificultad = dificultad;
    // Copies at most 20 characters, leaving room for the terminator in the 21-byte field, and
    // never reads further than that into the source.
    const size_t largo = strnlen(nombre, sizeof nuevo.nombre - 1);
    std::memcpy(nuevo.nombre, nombre, largo);
    nuevo.nombre[largo] = '\0';
    nuevo.tiempo = tiempo;

    Resultado* r = mejores[escenario];
    if (r[0].tiempo == 0 || tiempo < r[0].tiempo) {
        // Shifts from the bottom up; the other way round, the old first result would overwrite the
        // second before it was moved.
        r[2] = r[1];
        r[1] = r[0];
        r[0] = nuevo;
    } else if (r[1].tiempo == 0 || tiempo < r[1].tiempo) {
        r[2] = r[1];
        r[1] = nuevo;
    } else if (r[2].tiempo == 0 || tiempo < r[2].tiempo) {
        r[2] = nuevo;
    }
}

// Applies pagina to everything that belongs to one page. Each arrow is shown only on the page it
// can leave.
void BestScores::mostrarPagina() {
    for (int e = 0; e < NUM_ESCENARIOS; ++e) {
        const bool visible = (pagina == 0 && e < 4) || (pagina == 1 && e > 3);
        spritesEscenario[e]->setVisible(visible);
        etiquetasEscenario[e]->setVisible(visible);
        for (int k = 0; k < NUM_MEJORES; ++k) {
            etiquetasNombre[e][k]->setVisible(visible);
            etiquetasNivel[e][k]->setVisible(visible);
            etiquetasTiempo[e][k]->setVisible(visible);
        }
    }
    spriteSiguiente->setVisible(pagina == 0);
    spriteAnterior->setVisible(pagina == 1);
}

// pagina must be set before mostrarPagina, which takes the page from it.
void BestScores::cambiarPagina(int nueva) {
    UtilPantalla::clic(configuracion);
    pagina = nueva;
    mostrarPagina();
}

void BestScores::touchesBegan(const std::vector<Touch>& toques) {
    UtilPantalla::puntoToque(this, toques, puntoToque);
}

void BestScores::touchesEnded(const std::vector<Touch>& toques) {
    Point p;
    if (!UtilPantalla::puntoToque(this, toques, p)) {
        return;
    }
    // A swipe is handled here and returns, so one that happens to end on a button does not press
    // it. Moving left goes on to page 1 and moving right goes back to page 0; the opposite
    // direction on either page does nothing.
    if (UtilPantalla::esBarrido(puntoToque, p)) {
        const float dx = p.x - puntoToque.x;
        if (pagina == 0 && dx < 0) {
            cambiarPagina(1);
        }
        // Cannot undo the change just made above: that one needs a negative dx, this one a
        // positive.
        if (pagina == 1 && dx > 0) {
            cambiarPagina(0);
        }
        return;
    }
    if (rectVolver.containsPoint(p)) {
        UtilPantalla::irA(this, configuracion, Configuracion::PANTALLA_BESTSCORES,
                          &MenuPrincipal::scene);
    }
    if (rectSiguiente.containsPoint(p)) {
        cambiarPagina(1);
    }
    if (rectAnterior.containsPoint(p)) {
        cambiarPagina(0);
    }
}
