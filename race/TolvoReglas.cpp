// The referee of a race: finish, leaving the course, losing, and the banner
// line. Called once per frame right after the coin's position was read.
//
// Course constants are in course units and are compared as escalaCurso x
// value with the coin's position in design pixels; the screen-exit limits
// are design pixels.

#include <box2d/box2d.h>

#include "core/AndUtil.h"
#include "core/Configuracion.h"
#include "engine/Sprite.h"
#include "race/TablasCursos.h"
#include "race/TolvoScene.h"

namespace {

// Race lost: leaving the screen (design pixels) or five minutes of race.
const float LIMITE_INFERIOR = -50.0f, LIMITE_IZQUIERDO = -50.0f, LIMITE_DERECHO = 2100.0f;
const float TIEMPO_MAXIMO = 300000.0f;
// Skid when leaving the course faster than this (m/s, horizontal).
const float VELOCIDAD_DERRAPE = 12.0f;
// The host's banner is asked for below this height (course units).
const float LINEA_ANUNCIO = 1150.0f;

}  // namespace

bool TolvoScene::controlarCoordenadasMoneda() {
    const float x = xMoneda;
    const float y = yMoneda;
    const float c = configuracion->escalaCurso;
    const int curso = configuracion->escenario;
    const bool practica = configuracion->modoKids;
    bool terminada = false;
    bool enMeta = false;

    if (curso >= 0 && curso < TablasCursos::NUM_CURSOS) {
        const TablasCursos::ReglasCurso& reglas = TablasCursos::reglas[curso];

        // Finish, whether or not the player still has control.
        enMeta = reglas.metaNave ? TablasCursos::enMetaNave(c, xExtra, yExtra, x, y)
                                 : TablasCursos::dentro(reglas.meta, c, x, y);
        if (enMeta) {
            if (reglas.metaNave) {
                configuracion->reproducirSonido(Configuracion::SONIDO_EXPLOSION);
                spriteExtra1->setVisible(false);
                spriteExtra2->setPosition(xExtra, yExtra + configuracion->margenY);
                spriteExtra2->setVisible(true);
            }
            llegadaMeta();
            terminada = true;
        }

        // The trap of "Jungle" takes control away silently.
        if (reglas.zonaTrampa && !practica &&
            TablasCursos::dentro(TablasCursos::ZONA_TRAMPA, c, x, y)) {
            quitarControl(true);
        }

        // Leaving the course; practice races are forgiven except in "Oh Mummy".
        if ((!practica || reglas.fueraEnPractica) &&
            TablasCursos::fueraDeCurso(reglas, c, configuracion->anchoDiseno,
                                       configuracion->altoDiseno, x, y)) {
            perderControl(reglas.gravedadAbajoFuera);
        }
    }

    // A race that reached the finish in this frame is won, even when the
    // coin is off screen or the time limit falls on the same frame.
    if (!enMeta) {
        const bool perdida = y < LIMITE_INFERIOR || x < LIMITE_IZQUIERDO || x > LIMITE_DERECHO ||
                             configuracion->actualizarCrono(relojInicio, relojActual, 0).milisegundos >=
                                 TIEMPO_MAXIMO;
        if (perdida) {
            configuracion->reproducirSonido(Configuracion::SONIDO_CAIDA);
            abrirPopup(VISTA_GAMEOVER, true);
            terminada = true;
        }
    }

    if (y < c * LINEA_ANUNCIO && !anuncioMostrado) {
        anuncioMostrado = true;
        if (configuracion->puenteHost != nullptr) {
            configuracion->puenteHost->showAd();
        }
    }
    return terminada;
}

void TolvoScene::perderControl(bool gravedadRecta) {
    // Only the first run of a fall still has the race buttons, so the skid
    // sounds once. A popup that opened meanwhile (a finish reached while
    // dropping, a pause continued) has touch input again, but no new fall.
    if (isTouchEnabled() && !controlPerdido && velocidadAnterior > VELOCIDAD_DERRAPE) {
        configuracion->reproducirSonido(Configuracion::SONIDO_DERRAPE);
    }
    // On "Start" the coin keeps falling the way the last tilt pointed.
    quitarControl(gravedadRecta);
}

void TolvoScene::quitarControl(bool gravedadRecta) {
    controlPerdido = true;
    if (gravedadRecta) {
        mundo->SetGravity(b2Vec2(0.0f, gravedad));
    }
    // While a finish popup is open the touch input belongs to its buttons.
    if (modoVista == VISTA_JUEGO) {
        setTouchEnabled(false);
    }
    setAccelerometerEnabled(false);
}
