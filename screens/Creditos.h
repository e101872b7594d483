#pragma once

#include "engine/Layer.h"
#include "engine/Rect.h"

class Configuracion;
class Scene;
class Sprite;

// The about screen: the credits picture and a back button. Two invisible
// squares in the bottom-right corner switch sound effects and music.
class Creditos : public Layer {
public:
    static Scene* scene(Configuracion* configuracion);

    explicit Creditos(Configuracion* configuracion);

    void touchesEnded(const std::vector<Touch>& toques) override;

    // The invisible switch squares, edges excluded.
    bool enCuadroSonido(const Point& p) const;
    bool enCuadroMusica(const Point& p) const;
    // The same squares as rectangles, for whatever touches their centres.
    Rect cuadroSonido() const;
    Rect cuadroMusica() const;

    Configuracion* configuracion = nullptr;
    Rect rectVolver;
    Sprite* spriteFondo = nullptr;
    Sprite* spritePanel = nullptr;
    Sprite* spriteVolver = nullptr;

private:
    // A square of 192 e whose right edge lies margenDerecho e from the
    // right of the window and whose bottom lies 10 e above the bottom.
    Rect cuadro(float margenDerecho) const;
    // Inside the square, its edges excluded.
    static bool enCuadro(const Rect& cuadro, const Point& p);
};
