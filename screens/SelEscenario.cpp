/*
 * Turns touches into short animations that advance one step per frame. touchesBegan stores the
 * start point and touchesEnded tells a swipe from a tap; a scroll or difficulty change then turns
 * touch off, writes the new selection at once and raises a flag. update advances the flagged
 * animation, and its last step lowers the flag and turns touch on again. Since the selection
 * already holds the new value during the movement, update finds the leaving thumbnail as a
 * neighbour of the current one. Both selectors share pasoScroll, which relies on one scroll
 * running at a time.
 */
#include "screens/SelEscenario.h"

#include <iterator>

#include "core/AndUtil.h"
#include "core/Configuracion.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "race/TolvoScene.h"
#include "screens/HighScores.h"
#include "screens/MenuPrincipal.h"
#include "screens/UtilPantalla.h"

// The selected course indexes both this list and nombresEscenario, so the two must keep the same
// order. The last picture has no name to match.
const char* const SelEscenario::archivosEscenario[] = {
    "PX-KT-GEStart_Mini.png",   "PX-KT-GEWarm-up_Mini.png", "PX-KT-GEClassic_Mini.png",
    "PX-KT-GEPyramid_Mini.png", "PX-KT-GEOhMummy_Mini.png", "PX-KT-GEJungle_Mini.png",
    "PX-KT-GEAstroR_Mini.png",  "PX-KT-GESpace_Mini.png",   "PX-KT-GEComing-soon_Mini.png",
};
// The header declares the array without a size, so a missing or extra file name would otherwise
// compile, while the loops and bounds checks trust the constant.
static_assert(std::size(SelEscenario::archivosEscenario) == SelEscenario::NUM_MINIATURAS_ESCENARIO,
              "one miniature per course and the last one");

const char* const SelEscenario::archivosMoneda[NUM_MONEDAS] = {
    "PX-KT-GTolvo_Zemba_Mini.png",    "PX-KT-GTolvo_Mini.png",
    "PX-KT-GTolvo_Brasil_Mini.png",   "PX-KT-GTolvo_Euro_Mini.png",
    "PX-KT-GTolvo-Peso-Arg_Mini.png", "PX-KT-GTolvo-100JPY_Mini.png",
    "PX-KT-GTolvo-10CHY_Mini.png",    "PX-KT-GTolvo-USQuarter_Mini.png",
};

const char* const SelEscenario::nombresEscenario[] = {
    "START", "WARM-UP", "CLASSIC", "PYRAMID", "OH MUMMY", "JUNGLE", "ASTRO-R", "SPACE",
};
// The checks against 7 further down stand for the last of these eight courses, so they have to
// change along with the number of courses.
static_assert(std::size(SelEscenario::nombresEscenario) == TablasCursos::NUM_CURSOS, "one name per course");

const char* const SelEscenario::archivosNivel[3] = {
    "PX-KT-BNivelEasy.png", "PX-KT-BNivelMedium.png", "PX-KT-BNivelTolvo.png",
};

namespace {

const unsigned char kGris = 56;

// Heights of the three selector slots, as fractions of the window height.
const double kAltoAnterior = 0.67;
// Neighbouring slots are 0.22 apart, which is the distance moverScroll covers in a full scroll.
// The layout code repeats these heights as literals, so all of them must change together.
const double kAltoActual = 0.45;
const double kAltoSiguiente = 0.23;

}  // namespace

Scene* SelEscenario::scene(Configuracion* configuracion) {
    return UtilPantalla::escenaCon<SelEscenario>(configuracion);
}

SelEscenario::SelEscenario(Configuracion* config) : configuracion(config) {
    UtilPantalla::iniciarMusicaPendiente(configuracion);
    inicializarVariables();
    inicializarRecursosGraficos();
    // Touch and frame updates come last because their handlers use the rectangles and sprites
    // built just above.
    setTouchEnabled(true);
    scheduleUpdate();
}

void SelEscenario::inicializarVariables() {
    subiendoEscenario = false;
    bajandoEscenario = false;
    cambiandoNivel = false;
    subiendoMoneda = false;
    bajandoMoneda = false;
}

void SelEscenario::calcularRectangulos() {
    Configuracion* c = configuracion;
    const float s = c->escala;
    const float W = c->anchoPantalla;
    const float H = c->altoPantalla;
    using U = UtilPantalla;

    rectVolver = U::rectEsquinaIzquierda(c, U::tamanoImagen("PX-KT-IVolver.png"));
    rectMusica = U::rectMusica(c);
    rectSonido = U::rectSonido(c);

    const Size jugar = U::tamanoImagen("PX-KT-BPlay.png");
    // The 0.75 matches the reduced scale the sprite gets later. The second value is the bottom
    // edge, not the centre: a design height of 800 at scale 1 gives 0.25 * 800 * 0.75 = 150.
    rectJugar = Rect(0.5f * W - 0.5f * jugar.width * s * 0.75f, 0.25f * c->altoDiseno * s * 0.75f,
                     jugar.width * s * 0.75f, jugar.height * s * 0.75f);
    const Size scores = U::tamanoImagen("PX-KT-BScores.png");
    rectScores = Rect(0.5f * W - 0.5f * scores.width * s * 0.75f,
                      0.45f * H - 0.5f * scores.height * s * 0.75f, scores.width * s * 0.75f,
                      scores.height * s * 0.75f);
    // The first difficulty image sets the touch area for all three, which are drawn on the same
    // centre.
    const Size nivel = U::tamanoImagen(archivosNivel[0]);
    rectNivel = Rect(0.5f * W - 0.5f * nivel.width * s, 0.65f * H - 0.5f * nivel.height * s,
                     nivel.width * s, nivel.height * s);

    // The small thumbnails above and below the current course and coin.
    auto miniatura = [&](const Size& t, float fx, float fy) {
        // Thumbnails outside the middle slot are drawn at half scale, hence the extra 0.5. A
        // 200-wide picture at scale 1 takes up 100, so its left edge lies 50 before the centre.
        return Rect(fx * W - 0.5f * t.width * s * 0.5f, fy * H - 0.5f * t.height * s * 0.5f,
                    t.width * s * 0.5f, t.height * s * 0.5f);
    };
    const Size escenario0 = U::tamanoImagen(archivosEscenario[0]);
    rectSiguienteEscenario = miniatura(escenario0, 0.17f, 0.23f);
    rectAnteriorEscenario = miniatura(escenario0, 0.17f, 0.67f);
    const Size moneda0 = U::tamanoImagen(archivosMoneda[0]);
    rectSiguienteMoneda = miniatura(moneda0, 0.83f, 0.23f);
    rectAnteriorMoneda = miniatura(moneda0, 0.83f, 0.67f);

    // The swipe areas use the panel's unscaled size.
    const Size panel = U::tamanoImagen("PX-KT-GPanelSeleccion.png");
    rectPanelEscenario = Rect(0.17f * W - 0.5f * panel.width, 0.5f * H - 0.5f * panel.height,
                              panel.width, panel.height);
    rectPanelMoneda = Rect(0.83f * W - 0.5f * panel.width, 0.5f * H - 0.5f * panel.height,
                           panel.width, panel.height);
}

void SelEscenario::inicializarRecursosGraficos() {
    Configuracion* c = configuracion;
    const float s = c->escala;
    const float W = c->anchoPantalla;
    const float H = c->altoPantalla;
    using U = UtilPantalla;
    const int puntosTitulo = U::puntosFuente(100, c);
    const int puntosTexto = U::puntosFuente(80, c);

    // Must come before the sprites, since many of them are centred on these rectangles.
    calcularRectangulos();

    spriteFondo = U::anadirFondo(this, c);
    spritePanelEscenario =
        U::anadirSprite(this, "PX-KT-GPanelSeleccion.png", s, Point(0.17f * W, 0.5f * H));
    // Created empty because actualizarNombreEscenario writes text only for courses 0 to 7; the
    // label has to exist before that call.
    etiquetaEscenario = TextLabel::create("", U::FUENTE_TITULOS, puntosTitulo);
    etiquetaEscenario->setColor(kGris, kGris, kGris);
    etiquetaEscenario->setPosition(0.17f * W, 0.82f * H);
    actualizarNombreEscenario();
    addChild(etiquetaEscenario);
    spritePanelNivel =
        U::anadirSprite(this, "PX-KT-GPanelSeleccion.png", s, Point(0.5f * W, 0.5f * H));
    U::anadirEtiqueta(this, "LEVEL", U::FUENTE_TITULOS, puntosTitulo, kGris, kGris, kGris,
                      Point(0.5f * W, 0.82f * H));
    spritePanelMoneda =
        U::anadirSprite(this, "PX-KT-GPanelSeleccion.png", s, Point(0.83f * W, 0.5f * H));
    U::anadirEtiqueta(this, "COIN", U::FUENTE_TITULOS, puntosTitulo, kGris, kGris, kGris,
                      Point(0.83f * W, 0.82f * H));

    colocarMiniaturasEscenario();
    colocarMiniaturasMoneda();

    // Practice mode leaves spritesNivel and spriteCambioNivel null. pasoNivel uses them without a
    // check, so tocarBoton must keep refusing difficulty changes in that mode.
    if (!c->modoKids) {
        for (int i = 0; i < 3; ++i) {
            // The three pictures are stacked on one spot and the selected one alone starts
            // visible; a change of level just swaps visibility.
            spritesNivel[i] =
                U::anadirSprite(this, archivosNivel[i], s, U::centro(rectNivel), i == c->dificultad);
        }
        spriteCambioNivel =
            U::anadirSprite(this, "PX-KT-BNivelCambio.png", s, U::centro(rectNivel), false);
    } else {
        etiquetaPractica = U::anadirEtiqueta(this, "PRACTICE", U::FUENTE_TITULOS, puntosTexto,
                                             kGris, kGris, kGris, U::centro(rectNivel));
    }

    spriteVolver = U::anadirSprite(this, "PX-KT-IVolver.png", s, U::centro(rectVolver));
    U::anadirInterruptores(this, c, rectMusica, rectSonido, spriteMusicaOn, spriteSonidoOn,
                           spriteMusicaOff, spriteSonidoOff);
    spriteJugar = U::anadirSprite(this, "PX-KT-BPlay.png", 0.75f * s, U::centro(rectJugar));
    if (!c->modoKids) {
        spriteScores =
            U::anadirSprite(this, "PX-KT-BScores.png", 0.75f * s, U::centro(rectScores));
    } else {
        etiquetaSuerte = U::anadirEtiqueta(this, "Good Luck!", U::FUENTE_TITULOS, puntosTexto,
                                           kGris, kGris, kGris, U::centro(rectScores));
    }

    // Returning to the menu hides the advert again, as the menu's constructor calls hideAd.
    c->puenteHost->showAd();
}

void SelEscenario::colocarMiniaturasEscenario() {
    const float s = configuracion->escala;
    const float x = 0.17f * configuracion->anchoPantalla;
    const float H = configuracion->altoPantalla;
    // Every thumbnail is created hidden, full size and in the middle slot; the steps below then
    // reveal the current one and its neighbours, so later scrolls only move, scale and show
    // existing sprites.
    for (int i = 0; i < NUM_MINIATURAS_ESCENARIO; ++i) {
        spritesEscenario[i] = UtilPantalla::anadirSprite(this, archivosEscenario[i], s,
                                                         Point(x, 0.45f * H), false);
    }
    const int c = configuracion->escenario;
    if (Sprite* actual = miniaturaEscenario(c)) {
        actual->setVisible(true);
    }
    // The course list does not wrap: with course 0 selected the upper slot stays empty.
    if (c > 0) {
        if (Sprite* anterior = miniaturaEscenario(c - 1)) {
            anterior->setScale(0.5f * s);
            anterior->setVisible(true);
            anterior->setPosition(x, 0.67f * H);
        }
    }
    // With course 7 selected the lower slot shows index 8, the extra picture, which the scroll
    // guards keep from being selected.
    if (c <= 7) {
        if (Sprite* siguiente = miniaturaEscenario(c + 1)) {
            siguiente->setScale(0.5f * s);
            siguiente->setVisible(true);
            siguiente->setPosition(x, 0.23f * H);
        }
    }
}

void SelEscenario::colocarMiniaturasMoneda() {
    const float s = configuracion->escala;
    const float x = 0.83f * configuracion->anchoPantalla;
    const float H = configuracion->altoPantalla;
    for (int i = 0; i < NUM_MONEDAS; ++i) {
        spritesMoneda[i] =
            UtilPantalla::anadirSprite(this, archivosMoneda[i], s, Point(x, 0.45f * H), false);
    }
    const int m = configuracion->moneda;
    // The neighbour helpers and the array accesses below do not check their index, so this test
    // must come first. An index out of range leaves all the coins hidden.
    if (m < 0 || m >= NUM_MONEDAS) {
        return;
    }
    spritesMoneda[m]->setVisible(true);
    // Coins wrap round: with coin 0 selected, coin 7 is above and coin 1 below. There is no empty
    // slot to handle.
    Sprite* arriba = spritesMoneda[monedaAnterior(m)];
    arriba->setScale(0.5f * s);
    arriba->setVisible(true);
    arriba->setPosition(x, 0.67f * H);
    Sprite* abajo = spritesMoneda[monedaSiguiente(m)];
    abajo->setScale(0.5f * s);
    abajo->setVisible(true);
    abajo->setPosition(x, 0.23f * H);
}

Sprite* SelEscenario::miniaturaEscenario(int indice) const {
    // Null stands for a missing neighbour; moverScroll, terminarScroll and the initial placement
    // skip null sprites.
    if (indice < 0 || indice >= NUM_MINIATURAS_ESCENARIO) {
        return nullptr;
    }
    return spritesEscenario[indice];
}

void SelEscenario::actualizarNombreEscenario() {
    const int c = configuracion->escenario;
    // For any other index the label keeps the text it had.
    if (c >= 0 && c <= 7) {
        etiquetaEscenario->setString(nombresEscenario[c]);
    }
}

// --- Scrolls -------------------------------------------------------------------

void SelEscenario::iniciarScroll(Sprite* saliente) {
    // Touch stays off until terminarScroll, so a second gesture cannot change the selection or
    // restart pasoScroll halfway.
    setTouchEnabled(false);
    UtilPantalla::clic(configuracion);
    // This is the outer thumbnail whose slot is about to be taken, not the one moverScroll later
    // moves out of the middle. It disappears at once instead of sliding away.
    if (saliente != nullptr) {
        saliente->setVisible(false);
    }
}

// Selects the next course without checking the upper end, so callers must do so. From course 3,
// picture 2 is hidden, 3 rises to the upper slot, 4 moves to the middle, and 5 appears below at
// the end.
void SelEscenario::scrollUpEscenario() {
    const int c = configuracion->escenario;
    iniciarScroll(c > 0 ? miniaturaEscenario(c - 1) : nullptr);
    configuracion->escenario = c + 1;
    actualizarNombreEscenario();
    subiendoEscenario = true;
    pasoScroll = 1;
}

// The mirror case, where callers must check that the course is above 0. From course 3, picture 4
// is hidden, 3 sinks, 2 moves to the middle and 1 appears above at the end.
void SelEscenario::scrollDownEscenario() {
    const int c = configuracion->escenario;
    iniciarScroll(c <= 7 ? miniaturaEscenario(c + 1) : nullptr);
    configuracion->escenario = c - 1;
    actualizarNombreEscenario();
    bajandoEscenario = true;
    pasoScroll = 1;
}

void SelEscenario::scrollUpMoneda() {
    // The old index is kept because both the coin to hide and the new selection derive from it.
    // From coin 7, coin 6 is hidden and coin 0 becomes current.
    const int m = configuracion->moneda;
    iniciarScroll(spritesMoneda[monedaAnterior(m)]);
    configuracion->moneda = monedaSiguiente(m);
    subiendoMoneda = true;
    pasoScroll = 1;
}

void SelEscenario::scrollDownMoneda() {
    // From coin 0, coin 1 is hidden and coin 7 becomes current.
    const int m = configuracion->moneda;
    iniciarScroll(spritesMoneda[monedaSiguiente(m)]);
    configuracion->moneda = monedaAnterior(m);
    bajandoMoneda = true;
    pasoScroll = 1;
}

void SelEscenario::moverScroll(Sprite* saliente, Sprite* entrante, bool haciaArriba, int n) {
    const double H = configuracion->altoPantalla;
    const double s = configuracion->escala;
    // Positions are worked out from n each time, not added up, so rounding does not build up.
    // Scrolling up at step 5 of 10, the advance is 0.11: the leaving picture is at 0.56 and the
    // arriving one at 0.34, both at 0.75 of full scale. At step 10 they sit exactly one slot
    // further on. Multiplying by a double first avoids integer division.
    const double avance = n * 0.22 / PASOS_SCROLL;
    const double origenEntrante = haciaArriba ? kAltoSiguiente : kAltoAnterior;
    const double signo = haciaArriba ? 1.0 : -1.0;
    if (saliente != nullptr) {
        saliente->setPosition(saliente->getPosition().x,
                              static_cast<float>(H * (kAltoActual + signo * avance)));
        saliente->setScale(static_cast<float>(s * (1 - n * 0.5 / PASOS_SCROLL)));
    }
    if (entrante != nullptr) {
        entrante->setPosition(entrante->getPosition().x,
                              static_cast<float>(H * (origenEntrante + signo * avance)));
        entrante->setScale(static_cast<float>(s * (0.5 + n * 0.5 / PASOS_SCROLL)));
    }
}

void SelEscenario::terminarScroll(bool& bandera, Sprite* actual, Sprite* tercera,
                                  float fraccionAlto) {
    const float s = configuracion->escala;
    // The flag is a reference to the caller's own member, so clearing it here stops update from
    // entering that scroll again.
    bandera = false;
    // The third picture may still be in the middle where it was created, or where an earlier
    // scroll left it, so it is placed and scaled before it is shown. It is null when the selection
    // has reached the first course.
    if (tercera != nullptr) {
        tercera->setPosition(tercera->getPosition().x, fraccionAlto * configuracion->altoPantalla);
        tercera->setScale(0.5f * s);
        tercera->setVisible(true);
    }
    if (actual != nullptr) {
        actual->setScale(s);
    }
    setTouchEnabled(true);
}

// --- Difficulty ----------------------------------------------------------------

void SelEscenario::cambiarNivel() {
    setTouchEnabled(false);
    UtilPantalla::clic(configuracion);
    // The old level is saved before the new one is written, because pasoNivel needs it to hide the
    // right picture. Levels cycle 0, 1, 2, 0.
    dificultadAnterior = configuracion->dificultad;
    cambiandoNivel = true;
    pasoCambioNivel = 1;
    configuracion->dificultad += 1;
    if (configuracion->dificultad >= 3) {
        configuracion->dificultad = 0;
    }
}

void SelEscenario::pasoNivel() {
    // The counter starts at 1 and the change takes five frames: at 1 and 2 the old picture stays,
    // at 3 and 4 the swap picture replaces it, and at 5 the new level appears and touch returns.
    if (pasoCambioNivel > 4) {
        cambiandoNivel = false;
        spriteCambioNivel->setVisible(false);
        spritesNivel[configuracion->dificultad]->setVisible(true);
        setTouchEnabled(true);
        return;
    }
    if (pasoCambioNivel > 2) {
        spritesNivel[dificultadAnterior]->setVisible(false);
        spriteCambioNivel->setVisible(true);
    }
    ++pasoCambioNivel;
}

// --- Frame ---------------------------------------------------------------------

void SelEscenario::update(float) {
    const int c = configuracion->escenario;
    const int m = configuracion->moneda;
    if (subiendoEscenario) {
        if (pasoScroll <= PASOS_SCROLL) {
            // The selection has already moved on: after going from course 3 to 4, c is 4 and the
            // picture leaving the middle is c - 1.
            moverScroll(miniaturaEscenario(c - 1), miniaturaEscenario(c), true, pasoScroll);
            ++pasoScroll;
        } else {
            // Reached on the eleventh frame, after steps 1 to 10 have been drawn. The thumbnail
            // that fills the free lower slot is the one after the new course.
            terminarScroll(subiendoEscenario, miniaturaEscenario(c),
                           c <= 7 ? miniaturaEscenario(c + 1) : nullptr, 0.23f);
        }
    }
    if (bajandoEscenario) {
        if (pasoScroll <= PASOS_SCROLL) {
            moverScroll(miniaturaEscenario(c + 1), miniaturaEscenario(c), false, pasoScroll);
            ++pasoScroll;
        } else {
            // On reaching course 0 nothing lies above, so null is passed and the upper slot stays
            // empty.
            terminarScroll(bajandoEscenario, miniaturaEscenario(c),
                           c > 0 ? miniaturaEscenario(c - 1) : nullptr, 0.67f);
        }
    }
    if (cambiandoNivel) {
        pasoNivel();
    }
    if (subiendoMoneda) {
        if (pasoScroll <= PASOS_SCROLL) {
            // The wrapping helper replaces plain subtraction: after moving from coin 7 to 0, the
            // leaving coin is found again as 7.
            moverScroll(spritesMoneda[monedaAnterior(m)], spritesMoneda[m], true, pasoScroll);
            ++pasoScroll;
        } else {
            terminarScroll(subiendoMoneda, spritesMoneda[m], spritesMoneda[monedaSiguiente(m)],
                           0.23f);
        }
    }
    if (bajandoMoneda) {
        if (pasoScroll <= PASOS_SCROLL) {
            moverScroll(spritesMoneda[monedaSiguiente(m)], spritesMoneda[m], false, pasoScroll);
            ++pasoScroll;
        } else {
            terminarScroll(bajandoMoneda, spritesMoneda[m], spritesMoneda[monedaAnterior(m)],
                           0.67f);
        }
    }
}

// --- Touches -------------------------------------------------------------------

void SelEscenario::touchesBegan(const std::vector<Touch>& toques) {
    // Just remembers where the gesture began. Nothing reacts until it ends, when both points are
    // known.
    UtilPantalla::puntoToque(this, toques, puntoToque);
}

void SelEscenario::touchesEnded(const std::vector<Touch>& toques) {
    Point p;
    if (!UtilPantalla::puntoToque(this, toques, p)) {
        return;
    }
    if (UtilPantalla::esBarrido(puntoToque, p)) {
        // The vertical travel is end minus start, so a positive value means an upward swipe and
        // selects the next item.
        tocarBarrido(p, p.y - puntoToque.y);
    } else {
        tocarBoton(p);
    }
}

void SelEscenario::tocarBarrido(const Point& p, float dy) {
    // The panel is tested against the end point, so a swipe that begins outside it but finishes
    // inside still counts.
    if (configuracion->escenario + 1 <= 7 && dy > 0 && rectPanelEscenario.containsPoint(p)) {
        scrollUpEscenario();
    }
    // scrollUpEscenario may just have changed the course, but the opposite sign of dy keeps one
    // swipe from scrolling forward and straight back.
    if (configuracion->escenario > 0 && dy < 0 && rectPanelEscenario.containsPoint(p)) {
        scrollDownEscenario();
    }
    // Coins need no end check because their index wraps round.
    if (dy > 0 && rectPanelMoneda.containsPoint(p)) {
        scrollUpMoneda();
    }
    if (dy < 0 && rectPanelMoneda.containsPoint(p)) {
        scrollDownMoneda();
    }
}

void SelEscenario::tocarBoton(const Point& p) {
    Configuracion* c = configuracion;
    // The limit stops at course 7, so the extra picture can be seen in the lower slot but a tap on
    // it does nothing.
    if (rectSiguienteEscenario.containsPoint(p) && c->escenario + 1 <= 7) {
        scrollUpEscenario();
    }
    if (rectAnteriorEscenario.containsPoint(p) && c->escenario > 0) {
        scrollDownEscenario();
    }
    // In practice mode this area holds a plain text, and a tap on it is ignored.
    if (rectNivel.containsPoint(p) && !c->modoKids) {
        cambiarNivel();
    }
    if (rectSiguienteMoneda.containsPoint(p)) {
        scrollUpMoneda();
    }
    if (rectAnteriorMoneda.containsPoint(p)) {
        scrollDownMoneda();
    }
    if (rectVolver.containsPoint(p)) {
        salirA(DESTINO_MENU);
    }
    if (rectJugar.containsPoint(p) && c->escenario <= 7) {
        salirA(DESTINO_CARRERA);
    }
    // Practice mode shows a text here instead of the Scores button, so the mode is tested as well
    // as the course.
    if (rectScores.containsPoint(p) && c->escenario <= 7 && !c->modoKids) {
        salirA(DESTINO_HIGHSCORES);
    }
    if (rectSonido.containsPoint(p)) {
        UtilPantalla::cambiarSonido(c, spriteSonidoOn, spriteSonidoOff);
    }
    if (rectMusica.containsPoint(p)) {
        UtilPantalla::cambiarMusica(c, spriteMusicaOn, spriteMusicaOff);
    }
}

void SelEscenario::salirA(destinos destino) {
    // Holds a pointer to the next screen's factory instead of a built scene, so no scene is
    // created here and irA receives the function. It starts at the menu, which also covers a value
    // that matches no case.
    Scene* (*crear)(Configuracion*) = &MenuPrincipal::scene;
    switch (destino) {
    case DESTINO_MENU:
        crear = &MenuPrincipal::scene;
        break;
    case DESTINO_CARRERA:
        crear = &TolvoScene::scene;
        break;
    case DESTINO_HIGHSCORES:
        crear = &HighScores::scene;
        break;
    }
    // The identifier passed is that of this screen, the one being left, just as the menu passes
    // its own.
    UtilPantalla::irA(this, configuracion, Configuracion::PANTALLA_SELECCION, crear);
}
