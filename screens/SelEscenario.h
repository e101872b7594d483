#pragma once

#include "engine/Layer.h"
#include "engine/Point.h"
#include "engine/Rect.h"
#include "race/TablasCursos.h"

class Configuracion;
class Scene;
class Sprite;
class TextLabel;

// The race set-up screen: a course selector on the left (stops at both
// ends), the difficulty, Scores and Play in the middle, a coin selector on
// the right (wraps round). Choices go straight into the shared state.
class SelEscenario : public Layer {
public:
    static const int NUM_MINIATURAS_ESCENARIO = TablasCursos::NUM_CURSOS + 1;  // and "coming soon"
    static const int NUM_MONEDAS = 8;
    static const int PASOS_SCROLL = 10;

    static Scene* scene(Configuracion* configuracion);

    explicit SelEscenario(Configuracion* configuracion);

    void update(float dt) override;
    void touchesBegan(const std::vector<Touch>& toques) override;
    void touchesEnded(const std::vector<Touch>& toques) override;

    void inicializarVariables();
    void inicializarRecursosGraficos();
    void actualizarNombreEscenario();
    void scrollUpEscenario();
    void scrollDownEscenario();
    void scrollUpMoneda();
    void scrollDownMoneda();
    void cambiarNivel();

    // The file names of the thumbnails and the course names, by index.
    static const char* const archivosEscenario[];  // NUM_MINIATURAS_ESCENARIO
    static const char* const archivosMoneda[NUM_MONEDAS];
    static const char* const nombresEscenario[];  // one per course
    static const char* const archivosNivel[3];

    Configuracion* configuracion = nullptr;
    int pasoScroll = 0;
    int pasoCambioNivel = 0;
    int dificultadAnterior = 0;
    Point puntoToque;
    bool subiendoEscenario = false;
    bool bajandoEscenario = false;
    bool cambiandoNivel = false;
    bool subiendoMoneda = false;
    bool bajandoMoneda = false;
    Rect rectVolver, rectMusica, rectSonido, rectJugar, rectScores, rectNivel;
    Rect rectSiguienteEscenario, rectAnteriorEscenario, rectSiguienteMoneda, rectAnteriorMoneda;
    Rect rectPanelEscenario, rectPanelMoneda;
    TextLabel* etiquetaEscenario = nullptr;
    Sprite* spriteFondo = nullptr;
    Sprite* spritePanelEscenario = nullptr;
    Sprite* spritePanelNivel = nullptr;
    Sprite* spritePanelMoneda = nullptr;
    Sprite* spritesEscenario[NUM_MINIATURAS_ESCENARIO] = {nullptr};
    Sprite* spritesMoneda[NUM_MONEDAS] = {nullptr};
    Sprite* spritesNivel[3] = {nullptr};
    Sprite* spriteCambioNivel = nullptr;
    Sprite* spriteVolver = nullptr;
    Sprite* spriteJugar = nullptr;
    Sprite* spriteScores = nullptr;
    Sprite* spriteSonidoOn = nullptr;
    Sprite* spriteMusicaOn = nullptr;
    Sprite* spriteSonidoOff = nullptr;
    Sprite* spriteMusicaOff = nullptr;
    // Practice mode only: the texts shown instead of the difficulty and Scores.
    TextLabel* etiquetaPractica = nullptr;
    TextLabel* etiquetaSuerte = nullptr;

private:
    void calcularRectangulos();
    void colocarMiniaturasEscenario();
    void colocarMiniaturasMoneda();
    void iniciarScroll(Sprite* saliente);
    // One frame of a scroll: the leaving and arriving thumbnails at step n,
    // moving up (towards the previous slot) or down.
    void moverScroll(Sprite* saliente, Sprite* entrante, bool haciaArriba, int n);
    // The last frame of a scroll: the new third thumbnail at its slot.
    void terminarScroll(bool& bandera, Sprite* actual, Sprite* tercera, float fraccionAlto);
    void pasoNivel();
    // A swipe ending at p; dy is its vertical travel.
    void tocarBarrido(const Point& p, float dy);
    void tocarBoton(const Point& p);
    enum destinos { DESTINO_MENU, DESTINO_CARRERA, DESTINO_HIGHSCORES };
    void salirA(destinos destino);
    Sprite* miniaturaEscenario(int indice) const;

    static int monedaSiguiente(int m) { return m == NUM_MONEDAS - 1 ? 0 : m + 1; }
    static int monedaAnterior(int m) { return m == 0 ? NUM_MONEDAS - 1 : m - 1; }
};
