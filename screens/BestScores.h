#pragma once

#include "engine/Layer.h"
#include "engine/Point.h"
#include "engine/Rect.h"
#include "race/TablasCursos.h"

class Configuracion;
class Scene;
class Sprite;
class TextLabel;

// The hall of fame: for every course the three best results over all three
// difficulties, four courses to a page on two pages.
class BestScores : public Layer {
public:
    static const int NUM_ESCENARIOS = TablasCursos::NUM_CURSOS;
    static const int NUM_MEJORES = 3;

    // One result: difficulty (-1 for an empty slot), whole name, time in
    // milliseconds (0 for an empty slot).
    struct Resultado {
        int dificultad = -1;
        char nombre[21] = {0};
        float tiempo = 0.0f;
    };

    static Scene* scene(Configuracion* configuracion);

    explicit BestScores(Configuracion* configuracion);

    void touchesBegan(const std::vector<Touch>& toques) override;
    void touchesEnded(const std::vector<Touch>& toques) override;

    void informaScores();
    void mostrarPagina();

    Configuracion* configuracion = nullptr;
    Resultado mejores[NUM_ESCENARIOS][NUM_MEJORES];
    Rect rectVolver, rectAnterior, rectSiguiente;
    int pagina = 0;
    Point puntoToque;
    Sprite* spriteFondo = nullptr;
    Sprite* spritesEscenario[NUM_ESCENARIOS] = {nullptr};
    Sprite* spritesPanelMejor[4] = {nullptr};
    Sprite* spritesPanelNombre[4] = {nullptr};
    Sprite* spriteVolver = nullptr;
    Sprite* spriteAnterior = nullptr;
    Sprite* spriteSiguiente = nullptr;
    Sprite* spriteTitulo = nullptr;
    TextLabel* etiquetasNivel[NUM_ESCENARIOS][NUM_MEJORES] = {{nullptr}};
    TextLabel* etiquetasNombre[NUM_ESCENARIOS][NUM_MEJORES] = {{nullptr}};
    TextLabel* etiquetasTiempo[NUM_ESCENARIOS][NUM_MEJORES] = {{nullptr}};
    TextLabel* etiquetasEscenario[NUM_ESCENARIOS] = {nullptr};

private:
    void inicializarRecursosGraficos();
    void crearEtiquetasResultados();
    // Puts one stored result among the three best of its course.
    void colocarResultado(int escenario, int dificultad, const char* nombre, float tiempo);
    float xColumna(int escenario) const;
    void cambiarPagina(int nueva);
};
