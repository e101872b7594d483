// How a race ends: the finish, the four popups over the stopped race and
// their buttons (restart, continue, next course, back, accept the name).

#include <cstdio>
#include <utility>

#include <box2d/box2d.h>

#include "core/Configuracion.h"
#include "engine/SceneManager.h"
#include "engine/SoundEngine.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "popups/PopupCongrat.h"
#include "popups/PopupGameover.h"
#include "popups/PopupPause.h"
#include "popups/PopupRecord.h"
#include "race/TolvoScene.h"
#include "screens/SelEscenario.h"

namespace {

// Played with its second argument true each time the race goes on, and stopped through
// idSonidoMotor when a popup opens.
const char* const SONIDO_MOTOR = "PX-KT-SMotor.ogg";
// Courses count from 0, so with eight of them the last is 7. The next-course button and its
// handler both stop at this value.
const int ULTIMO_CURSO = Configuracion::NUM_ESCENARIOS - 1;
// Side of the accept square at the panel's lower-right corner, design units.
const float LADO_ACEPTAR = 200.0f;

}  // namespace

// Halts the race to show a popup, or hides the popup and sets the race going again. When closing,
// vista still has to name the popup to hide, since modoVista goes back to VISTA_JUEGO. Callers
// that restart a race reset its state before closing.
void TolvoScene::abrirPopup(Modos_vista vista, bool abrir) {
    const bool motor = configuracion->sonidoActivo && !configuracion->musicaActiva;
    if (abrir) {
        // The rest of the referee's frame may still call quitarControl, which leaves touch input
        // on once modoVista is no longer VISTA_JUEGO.
        modoVista = vista;
        unscheduleUpdate();
        setAccelerometerEnabled(false);
        if (motor) {
            SoundEngine::instance()->stopEffect(idSonidoMotor);
        }
    } else {
        modoVista = VISTA_JUEGO;
        scheduleUpdate();
        setAccelerometerEnabled(true);
        if (motor) {
            idSonidoMotor = SoundEngine::instance()->playEffect(SONIDO_MOTOR, true);
        }
    }

    switch (vista) {
        case VISTA_GAMEOVER:
            enviarEventoJuego("Perdidas");
            // A coin that left the course had its touch input turned off; both the popup's buttons
            // and the restarted race need it.
            setTouchEnabled(true);
            popupGameover->setVisible(abrir);
            break;
        case VISTA_PAUSA:
            // A race paused while the coin drops (from the background) has
            // its touch input off; the pause buttons need it.
            if (abrir) {
                setTouchEnabled(true);
            }
            popupPause->setVisible(abrir);
            break;
        case VISTA_CONGRAT:
            // The play button leads to the next course: on course 6 the test is 7 <= 7 and it
            // shows, on course 7 it is 8 <= 7 and it hides.
            popupCongrat->spritePlay->setVisible(configuracion->escenario + 1 <= ULTIMO_CURSO);
            // A finish reached while the coin drops finds touch input off.
            if (abrir) {
                setTouchEnabled(true);
            }
            popupCongrat->setVisible(abrir);
            break;
        case VISTA_RECORD:
            if (abrir) {
                setTouchEnabled(true);
            }
            popupRecord->setVisible(abrir);
            break;
        default:
            break;
    }
}

// A practice race ends with fixed praise and no time. A timed race takes its time, looks up its
// place among the records and opens the name entry, or the congratulation when it has no place.
void TolvoScene::llegadaMeta() {
    enviarEventoJuego("Ganadas");
    relojActual = leerReloj();

    if (configuracion->modoKids) {
        configuracion->reproducirSonido(Configuracion::SONIDO_META);
        popupCongrat->actualizarScore("NICE JOB!!");
        abrirPopup(VISTA_CONGRAT, true);
        return;
    }

    const Crono crono = configuracion->actualizarCrono(relojInicio, relojActual, 0);
    etiquetaCrono->setString(crono.texto);
    tiempoFinal = crono.milisegundos;
    // -1 means no place in the table and 0 the best one. The place is kept in configuracion
    // because GrabarNuevoHS needs it once the name is accepted.
    configuracion->posicionRecord = configuracion->ComprobarRecord(
        configuracion->escenario, configuracion->dificultad, static_cast<int>(tiempoFinal));

    if (configuracion->posicionRecord == 0) {
        recorrido.tiempo = static_cast<int>(tiempoFinal);
        configuracion->guardarRecorrido(configuracion->escenario, configuracion->dificultad,
                                        std::move(recorrido));
        // The path has just been moved out, which leaves its contents unspecified, so a fresh
        // empty one takes its place.
        recorrido = Fantasma();
    }

    configuracion->reproducirSonido(Configuracion::SONIDO_META);
    if (configuracion->posicionRecord != -1) {
        popupRecord->inicializar();
        popupRecord->actualizarPosicion();
        if (configuracion->posicionRecord == 0) {
            // Set straight from this race, because the time is handed to GrabarNuevoHS only when
            // the player accepts the name.
            etiquetaMejor->setString(crono.texto);
        }
        abrirPopup(VISTA_RECORD, true);
    } else {
        mostrarTiempoFinal();
        abrirPopup(VISTA_CONGRAT, true);
    }
}

// Reads the time from the clock label, so it is for timed races only: practice races create no
// such label. llegadaMeta writes the final text there first.
void TolvoScene::mostrarTiempoFinal() {
    char texto[32];
    std::snprintf(texto, sizeof(texto), "Time: %s", etiquetaCrono->getString().c_str());
    popupCongrat->actualizarScore(texto);
}

void TolvoScene::volverASeleccion() {
    setTouchEnabled(false);
    configuracion->reproducirSonido(Configuracion::SONIDO_BOTON);
    configuracion->pantallaAnterior = Configuracion::PANTALLA_CARRERA;
    SceneManager::instance()->replaceScene(SelEscenario::scene(configuracion));
}

void TolvoScene::controlBotonesPausa(Point p) {
    if (popupPause->rectReiniciar.containsPoint(p)) {
        configuracion->reproducirSonido(Configuracion::SONIDO_BOTON);
        // The race is reset while updates are still stopped, so the first frame after closing
        // already starts from the new state.
        inicializarPartida();
        abrirPopup(VISTA_PAUSA, false);
    }
    if (popupPause->rectVolver.containsPoint(p)) {
        enviarEventoJuego("SalidaJuego");
        volverASeleccion();
    }
    if (popupPause->rectPlay.containsPoint(p)) {
        configuracion->reproducirSonido(Configuracion::SONIDO_BOTON);
        // Neither the race clock, the horn nor the ship counts the pause.
        const double pausa = leerReloj() - relojPausa;
        // With a start at 100, a pause at 400 and a return at 650, pausa is 250 and the start
        // moves to 350: the race still counts 300.
        relojInicio += pausa;
        acumuladoClaxon -= static_cast<float>(pausa);
        // Added up rather than assigned, so a second pause before the next frame keeps the first.
        // controlesExtra takes the sum off one step and zeroes it.
        pausaExtra += pausa;
        abrirPopup(VISTA_PAUSA, false);
        // A race paused (from the background) while the coin was dropping
        // goes on dropping: no tilt and no race buttons come back.
        if (controlPerdido) {
            // Has to follow abrirPopup, which has just switched the accelerometer on.
            setTouchEnabled(false);
            setAccelerometerEnabled(false);
        }
    }
}

void TolvoScene::controlBotonesGameOver(Point p) {
    if (popupGameover->rectReiniciar.containsPoint(p)) {
        configuracion->reproducirSonido(Configuracion::SONIDO_BOTON);
        inicializarPartida();
        abrirPopup(VISTA_GAMEOVER, false);
    }
    if (popupGameover->rectVolver.containsPoint(p)) {
        volverASeleccion();
    }
}

void TolvoScene::controlBotonesCongrat(Point p) {
    if (popupCongrat->rectReiniciar.containsPoint(p)) {
        configuracion->reproducirSonido(Configuracion::SONIDO_BOTON);
        inicializarPartida();
        abrirPopup(VISTA_CONGRAT, false);
    }
    if (popupCongrat->rectVolver.containsPoint(p)) {
        volverASeleccion();
    }
    // On the last course only the button's image is hidden and its rectangle still holds points,
    // so the course is tested here too.
    if (popupCongrat->rectPlay.containsPoint(p) && configuracion->escenario < ULTIMO_CURSO) {
        siguienteCurso();
    }
}

// The course number goes up first because the picture, ship, barriers, physics and best time are
// all looked up with it. The race is reset only after these are rebuilt.
void TolvoScene::siguienteCurso() {
    configuracion->escenario += 1;
    const int curso = configuracion->escenario;

    nodoMundo->removeChild(spriteEscenario, true);
    spriteEscenario = nullptr;
    cargarEscenario();

    // Course 7 has a ship of its own.
    if (curso == 7) {
        // elementosExtra overwrites both pointers, so the ship of course 6 has to leave the world
        // node before then.
        if (spriteExtra1 != nullptr) {
            nodoMundo->removeChild(spriteExtra1, true);
            spriteExtra1 = nullptr;
        }
        if (spriteExtra2 != nullptr) {
            nodoMundo->removeChild(spriteExtra2, true);
            spriteExtra2 = nullptr;
        }
    }

    if (configuracion->modoKids) {
        // The old course's row tells how many barriers to remove, hence curso - 1.
        quitarBarreras(curso - 1);
        crearBarreras();
    }
    elementosExtra();

    // The world owns the coin's body and destroys it with itself, so the pointer is cleared first.
    // inicializarFisicas makes both again, and inicializarPartida needs them.
    cuerpoMoneda = nullptr;
    mundo.reset();
    inicializarFisicas();

    if (!configuracion->modoKids) {
        actualizarEtiquetaMejor();
    }
    inicializarPartida();
    abrirPopup(VISTA_CONGRAT, false);
}

void TolvoScene::controlBotonesRecord(Point p) {
    if (configuracion->rectTeclado.containsPoint(p)) {
        popupRecord->controlTeclado(p);
        return;
    }
    const Rect& panel = configuracion->rectPanelRecord;
    const float lado = LADO_ACEPTAR * configuracion->escalaCurso * configuracion->escala;
    // With lado 100 and a panel whose right edge is 900 and lower edge 100, the square runs from
    // 800 to 900 across and from 100 to 200 upwards, borders excluded.
    const bool enAceptar = panel.getMaxX() - lado < p.x && p.x < panel.getMaxX() &&
                           panel.getMinY() < p.y && p.y < panel.getMinY() + lado;
    if (!enAceptar) {
        return;
    }
    configuracion->reproducirSonido(Configuracion::SONIDO_BOTON);
    configuracion->GrabarNuevoHS(popupRecord->etiquetaNombre->getString().c_str(),
                                 static_cast<int>(tiempoFinal), configuracion->escenario,
                                 configuracion->dificultad, configuracion->posicionRecord);
    // Opening one popup does not hide another, so the record popup is closed first. The race is
    // halted again within this same call.
    abrirPopup(VISTA_RECORD, false);
    mostrarTiempoFinal();
    abrirPopup(VISTA_CONGRAT, true);
}
