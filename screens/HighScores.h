#pragma once

#include "engine/Layer.h"
#include "engine/Rect.h"

class Configuracion;
class Scene;
class Sprite;
class SpriteEstirado;
class TextLabel;

// The top-ten table of the selected course, one difficulty at a time; the
// difficulty button cycles Easy, Medium, Tolvo with a short image swap.
class HighScores : public Layer {
public:
    static const int NUM_FILAS = 10;
    // "NN. " + the name as shown (at most 21 bytes: a whole 20-byte name, or
    // nine characters and the ellipsis) + two spaces + the terminating zero.
    static const int LARGO_LINEA = 32;
    static const int LARGO_TIEMPO = 12;

    static Scene* scene(Configuracion* configuracion);

    explicit HighScores(Configuracion* configuracion);

    void update(float dt) override;
    void touchesEnded(const std::vector<Touch>& toques) override;

    void inicializarRecursosGraficos();
    void actualizaScores();

    Configuracion* configuracion = nullptr;
    int dificultadMostrada = 0;
    int fila = 0;
    int pasoCambioNivel = 0;
    bool cambiandoNivel = false;
    char lineasNombre[NUM_FILAS][LARGO_LINEA] = {{0}};
    char textosTiempo[NUM_FILAS][LARGO_TIEMPO] = {{0}};
    Rect rectVolver;
    Rect rectNivel;
    Sprite* spriteFondo = nullptr;
    Sprite* spriteMiniatura = nullptr;
    SpriteEstirado* spritePanel = nullptr;
    Sprite* spriteVolver = nullptr;
    Sprite* spritesNivel[3] = {nullptr};
    Sprite* spriteCambioNivel = nullptr;
    TextLabel* etiquetasNombre[NUM_FILAS] = {nullptr};
    TextLabel* etiquetasTiempo[NUM_FILAS] = {nullptr};

private:
    // The selected course, or the first one when the selection is out of range.
    int escenarioMostrado() const;
    // Fills the two texts of one row from the table shown.
    void escribirFila(int i);
    // Places the row's labels: names left-aligned at 40 % of the width,
    // times right-aligned at 90 %.
    void colocarFila(int i);
};
