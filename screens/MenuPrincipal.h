#pragma once

#include "engine/Layer.h"
#include "engine/Rect.h"

class Configuracion;
class Scene;
class Sprite;

// The hub screen: Play, Scores and Kids on the right, the menu artwork on
// the left, exit and about in the left corners and the sound and music
// switches in the bottom-right corner.
class MenuPrincipal : public Layer {
public:
    static Scene* scene(Configuracion* configuracion);

    explicit MenuPrincipal(Configuracion* configuracion);

    void touchesEnded(const std::vector<Touch>& toques) override;

    void inicializarRecursosGraficos();

    Configuracion* configuracion = nullptr;
    Rect rectJugar, rectScores, rectKids, rectSalir, rectAbout, rectSonido, rectMusica;
    Sprite* spriteFondo = nullptr;
    Sprite* spriteFondoMenu = nullptr;
    Sprite* spriteJugar = nullptr;
    Sprite* spriteScores = nullptr;
    Sprite* spriteKids = nullptr;
    Sprite* spriteSalir = nullptr;
    Sprite* spriteAbout = nullptr;
    Sprite* spriteSonidoOn = nullptr;
    Sprite* spriteMusicaOn = nullptr;
    Sprite* spriteSonidoOff = nullptr;
    Sprite* spriteMusicaOff = nullptr;

private:
    // A large button centred at 70 % of the width and the given height fraction.
    Rect rectBotonGrande(const char* archivo, float fraccionAlto) const;
};
