#pragma once

#include "engine/ColorLayer.h"
#include "engine/Rect.h"

class Configuracion;
class Sprite;

// The game-over popup: a dimmed window with a panel, the title "GAME OVER"
// and the back and restart buttons. It never takes touches; the race scene
// hit-tests the rectangles (window points, origin at the bottom left).
class PopupGameover : public ColorLayer {
public:
    explicit PopupGameover(Configuracion* configuracion);

    Sprite* spriteVolver = nullptr;
    Sprite* spriteReiniciar = nullptr;
    Rect rectVolver;
    Rect rectReiniciar;
};
