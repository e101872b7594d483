#pragma once

#include <cstdint>
#include <memory>

#include "core/Fantasma.h"
#include "engine/Layer.h"
#include "engine/Rect.h"
#include "race/TablasCursos.h"

class b2Body;
class b2World;
class Configuracion;
class Node;
class PopupCongrat;
class PopupGameover;
class PopupPause;
class PopupRecord;
class Scene;
class Sprite;
class TextLabel;

// The race screen: one course at one difficulty, timed or practice. Owns the
// course tables, the physics world and (through the node tree) the race
// graphics, HUD and the four popups.
//
// The operations are spread over one source file per concern:
//   TolvoScene.cpp           construction, frame step, tilt, touch routing
//   TolvoCursos.cpp          course tables (inicializarVariables)
//   TolvoFisicas.cpp         physics world and bodies
//   TolvoEscenario.cpp       course picture and short name
//   TolvoReglas.cpp          coin tracking and race rules
//   TolvoCamara.cpp          camera
//   TolvoSonidos.cpp         rolling sounds and indicators
//   TolvoExtras.cpp          the ship of courses 6 and 7
//   TolvoHUD.cpp             race graphics, HUD and race buttons
//   TolvoFinal.cpp           race end and popup flow
//   TolvoPartida.cpp         race start and restart
//   TolvoFantasma.cpp        the run's path and the ghost of the best run
class TolvoScene : public Layer {
public:
    enum Modos_vista {
        VISTA_JUEGO = 1,
        VISTA_GAMEOVER = 2,
        VISTA_PAUSA = 3,
        VISTA_CONGRAT = 4,
        VISTA_RECORD = 5
    };

    static const int MAX_PLATAFORMAS = 40;
    static const int MAX_BARRERAS = 40;

    static Scene* scene(Configuracion* configuracion);

    explicit TolvoScene(Configuracion* configuracion);
    ~TolvoScene() override;

    // Engine callbacks.
    void update(float dt) override;
    void accelerated(const Acceleration& lectura) override;
    void touchesEnded(const std::vector<Touch>& toques) override;

    // Course data.
    void inicializarVariables();
    // Physics.
    void inicializarFisicas();
    void cargarPlataformasB2D(b2Body* suelo);
    void cargarBarrerasB2D(b2Body* suelo);
    float xInicialTolvo();
    float yInicialTolvo();
    // Course picture.
    void cargarEscenario();
    // Rules, camera, sounds, extras.
    bool controlarCoordenadasMoneda();
    void controlarCoordenadasPantalla();
    void controlarEfectosSonido(float transcurrido);
    void elementosExtra();
    void controlesExtra();
    // Graphics and race buttons.
    void inicializarRecursosGraficos();
    void controlBotonesJuego(Point p);
    // Race end and popups.
    void llegadaMeta();
    void abrirPopup(Modos_vista vista, bool abrir);
    void controlBotonesPausa(Point p);
    void controlBotonesGameOver(Point p);
    void controlBotonesCongrat(Point p);
    void controlBotonesRecord(Point p);
    // Race start and restart.
    void inicializarPartida();
    // The ghost: loads the best run of the table at a race start, follows it
    // update by update, and notes the path of the run being raced.
    void prepararFantasma();
    void moverFantasma();
    void anotarPaso();
    // Shows or hides the ghost for the rest of the session.
    void alternarFantasma();

    Configuracion* configuracion = nullptr;
    float gravedad = 0.0f;
    float tiempoFinal = 0.0f;
    float xMoneda = 0.0f, yMoneda = 0.0f;
    // Clock readings, microseconds since launch. Held in double: a float
    // resolves only 16 ms after 38 hours of process life, and a phone app
    // lives that long in the background.
    double relojInicio = 0.0;
    double relojAnterior = 0.0;
    double relojActual = 0.0;
    double relojPausa = 0.0;
    float acumuladoClaxon = 0.0f;
    float acumuladoMuestreo = 0.0f;
    std::uint32_t idSonidoMotor = 0;
    float velocidadAnterior = 0.0f;
    bool zoomActivo = false;
    bool anuncioMostrado = false;
    bool acelerometroNotificado = false;
    int sentidoExtra = 1;
    float xExtra = 0.0f, yExtra = 0.0f;
    char nombreCorto[9] = {0};
    Rect rectPausa, rectZoom, rectBotonIzquierdo, rectBotonDerecho;
    Modos_vista modoVista = VISTA_JUEGO;
    float plataformas[TablasCursos::NUM_CURSOS][MAX_PLATAFORMAS][4][2];
    float barreras[TablasCursos::NUM_CURSOS][MAX_BARRERAS][2];
    Node* nodoMundo = nullptr;
    Sprite* spriteFondo = nullptr;
    Sprite* spriteEscenario = nullptr;
    Sprite* spritePausa = nullptr;
    Sprite* spriteMoneda = nullptr;
    // The best run's coin: null when the race has no ghost.
    Sprite* spriteFantasma = nullptr;
    Fantasma fantasma;
    // The run being raced, and its updates since the start.
    Fantasma recorrido;
    int pasoCarrera = 0;
    Sprite* spriteZoomOn = nullptr;
    Sprite* spriteZoomOff = nullptr;
    Sprite* spriteBotonIzquierdo = nullptr;
    Sprite* spriteBotonDerecho = nullptr;
    Sprite* spriteFreno = nullptr;
    Sprite* spriteAcelera = nullptr;
    Sprite* spritesBarrera[MAX_BARRERAS] = {nullptr};
    Sprite* spriteFondoHUD = nullptr;
    Sprite* spriteExtra1 = nullptr;
    Sprite* spriteExtra2 = nullptr;
    TextLabel* etiquetaDificultad = nullptr;
    TextLabel* etiquetaCrono = nullptr;
    TextLabel* etiquetaMejor = nullptr;
    PopupGameover* popupGameover = nullptr;
    PopupCongrat* popupCongrat = nullptr;
    PopupPause* popupPause = nullptr;
    PopupRecord* popupRecord = nullptr;
    std::unique_ptr<b2World> mundo;
    b2Body* cuerpoMoneda = nullptr;

protected:
    // Draws the layer, then the physics debug data (nothing: no drawer set).
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    // Set when the coin leaves the course or falls into the trap: the player
    // has no control until the race starts again. The finish popups and the
    // pause popup take touches even then, so the touch flag alone cannot say.
    bool controlPerdido = false;
    // Microseconds of pause that the ship's next step leaves out. The first
    // frame after continuing carries the whole pause between its two clock
    // readings; the race start and the horn were given it back already.
    double pausaExtra = 0.0;

    // The race clock: the engine clock in microseconds.
    static double leerReloj();
    // The game category of the analytics events ("JuegoKid", "JuegoEasy", ...).
    const char* categoriaJuego() const;
    // Sends one event labelled with nombreCorto and value 0.
    void enviarEvento(const char* categoria, const char* accion);
    // Sends a game-category event followed at once by the zoom event.
    void enviarEventoJuego(const char* accion);
    // Off-course handling of the race rules: the skid, gravity straight down
    // when the course says so, no more race buttons or tilt.
    void perderControl(bool gravedadRecta);
    // Takes the race buttons and tilt away; with gravedadRecta also points
    // the gravity straight down.
    void quitarControl(bool gravedadRecta);
    // Practice barrier images of the current course.
    void crearBarreras();
    void quitarBarreras(int curso);
    // Text of the best time of the current table.
    void actualizarEtiquetaMejor();
    // Puts the ship of courses 6 and 7 at its start, moving right.
    void colocarExtraInicial();
    // Gives the congratulations popup the line "Time: " and the race clock.
    void mostrarTiempoFinal();
    // Leaves the race for the level selection.
    void volverASeleccion();
    // The next-course button: rebuilds course, barriers, ship and physics.
    void siguienteCurso();
};
