#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"

class ColorLayer;
class Configuracion;
class Scene;
class Sprite;

// The first screen of every run: two images on white, one after the other.
// Building it fixes the design size from the first image and fits the design
// area to the window; switching to the second image preloads the effects; a
// little over four seconds in, it hands over to the main menu.
class Intro : public Layer {
public:
    static Scene* scene(Configuracion* configuracion);
    // The intro's two pictures, in the order they are shown.
    static std::vector<std::string> imagenes();

    explicit Intro(Configuracion* configuracion);

    void update(float dt) override;

    // The engine clock in whole seconds (integer division). Held in double:
    // a float stops counting single seconds after 194 days of process life.
    static double segundosReloj();
    // Loads the game's sound effects, as the intro does when it shows its
    // second picture.
    static void precargarEfectos();

    Configuracion* configuracion = nullptr;
    double segundosInicio = 0.0;
    double segundosActual = 0.0;
    bool primeraImagen = true;
    ColorLayer* capaFondo = nullptr;
    Sprite* spriteIntro1 = nullptr;
    Sprite* spriteIntro2 = nullptr;
};
