#pragma once

#include "Crono.h"
#include "core/Fantasma.h"
#include "engine/Rect.h"
#include "race/TablasCursos.h"

#include <string>

class AndUtil;
class SettingsStore;
class TolvoScene;

// The one object of shared game state, created when launch finishes and
// handed to every screen. Owns the host bridge; does not own the race scene
// it points to.
class Configuracion {
public:
    // One high-score table entry. A time of 0 means the entry is empty.
    // nombre holds a whole name typed on the record keyboard: ten
    // characters of up to two UTF-8 bytes each, plus the terminating zero.
    struct Highscore {
        char nombre[21];
        float tiempo;
    };

    enum tipos_sonido {
        SONIDO_BOTON = 0,
        SONIDO_TECLA = 1,
        SONIDO_CLAXON = 2,
        SONIDO_VACIO_3 = 3,
        SONIDO_CAIDA = 4,
        SONIDO_FRENAZO = 5,
        SONIDO_VACIO_6 = 6,
        SONIDO_ACELERA = 7,
        SONIDO_START = 8,
        SONIDO_META = 9,
        SONIDO_DERRAPE = 10,
        SONIDO_EXPLOSION = 11
    };

    // Screen ids kept in pantallaAnterior.
    enum pantallas {
        PANTALLA_NINGUNA = 0,
        PANTALLA_MENU = 1,
        PANTALLA_CREDITOS = 2,
        PANTALLA_HIGHSCORES = 4,
        PANTALLA_SELECCION = 5,
        PANTALLA_BESTSCORES = 6,
        PANTALLA_CARRERA = 7
    };

    static const int NUM_ESCENARIOS = TablasCursos::NUM_CURSOS;
    static const int NUM_DIFICULTADES = 3;
    static const int NUM_POSICIONES = 10;

    Configuracion();
    ~Configuracion();
    Configuracion(const Configuracion&) = delete;
    Configuracion& operator=(const Configuracion&) = delete;

    void iniciaVarGraficos();
    void reproducirSonido(tipos_sonido id);
    Crono actualizarCrono(double inicio, double actual, float tiempo);

    void LeerTodosHS();
    Highscore LeerUnHS(int escenario, int dificultad, int posicion);
    void EscribirUnHS(int escenario, int dificultad, int posicion, Highscore entrada);
    int ComprobarRecord(int escenario, int dificultad, int tiempo);
    void GrabarNuevoHS(const char* nombre, int tiempo, int escenario, int dificultad, int posicion);

    // The ghost of a table: the run of the record at its position 0, when
    // the store holds one the game can trust. A row that is damaged, of
    // another format, too long or not starting at the course's start is
    // noted to the store (which reports it) and left as it is.
    bool LeerFantasma(int escenario, int dificultad, Fantasma& fantasma);
    // The path of the timed run that just finished; GrabarNuevoHS stores it
    // with a position-0 record of that course, difficulty and time.
    void guardarRecorrido(int escenario, int dificultad, Fantasma recorrido);

    float escala = 0.0f;
    float escalaZoom = 0.0f;
    float escalaCurso = 0.0f;
    float anchoDiseno = 0.0f;
    float altoDiseno = 0.0f;
    float anchoPantalla = 0.0f;
    float altoPantalla = 0.0f;
    float margenX = 0.0f;
    float margenY = 0.0f;
    float escalaRelleno = 0.0f;
    float recorteX = 0.0f;
    float recorteY = 0.0f;
    bool sonidoActivo = true;
    bool musicaActiva = true;
    bool musicaPendiente = true;
    bool modoKids = false;
    TolvoScene* escenaCarrera = nullptr;
    int dificultad = 0;
    int escenario = 0;
    int moneda = 0;
    Highscore tablaRecords[NUM_ESCENARIOS][NUM_DIFICULTADES][NUM_POSICIONES];
    int ordenGrabacion[NUM_ESCENARIOS];
    Rect rectPanelRecord;
    Rect rectTeclado;
    int teclasNombre[10];
    int posicionRecord = -1;
    int pantallaAnterior = 0;
    char teclado[100];
    AndUtil* puenteHost = nullptr;
    // Whether races show the ghost; a choice for the session.
    bool fantasmaVisible = true;

private:
    void grabarFantasma(int escenario, int dificultad, int posicion, int tiempo);
    // Our ghost waiting to be written goes only with a record still at
    // position 0 once the tables are merged with the file.
    void descartarFantasmasDesplazados(SettingsStore& almacen);
    Fantasma recorrido;
    int escenarioRecorrido = -1;
    int dificultadRecorrido = -1;
    bool fantasmaPorGrabar[NUM_ESCENARIOS][NUM_DIFICULTADES] = {};
    int tiempoFantasma[NUM_ESCENARIOS][NUM_DIFICULTADES] = {};
    std::string nombreFantasma[NUM_ESCENARIOS][NUM_DIFICULTADES];

    // Tables loaded from a damaged or hand-edited store are put in order in
    // memory; the first insertion into such a table writes it whole so that
    // the store holds what the screens show.
    void ordenarTablaLeida(int escenario, int dificultad);
    bool tablaReordenada[NUM_ESCENARIOS][NUM_DIFICULTADES] = {};

    // Another copy of the game on the same store may have stored records
    // since launch. Every write first merges the file's version of each table
    // this run has changed with the one in memory, so no record either copy
    // confirmed is lost to the other.
    bool fusionarConAlmacen();
    bool fusionarTabla(SettingsStore& almacen, int escenario, int dificultad);
    bool tablaCambiada[NUM_ESCENARIOS][NUM_DIFICULTADES] = {};
    // The tables as the file held them when this copy last read or wrote
    // it: an entry of ours found there may be the one the file holds now; one
    // confirmed since is ours alone, even when another copy stored an equal one.
    void recordarTablasGrabadas();
    Highscore tablaConocida[NUM_ESCENARIOS][NUM_DIFICULTADES][NUM_POSICIONES] = {};
    SettingsStore* almacenFusion = nullptr;
};
