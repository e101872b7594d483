#pragma once

#include "engine/ColorLayer.h"
#include "engine/Rect.h"

class Configuracion;
class Sprite;

// The pause popup: a dimmed window with a panel, the title "PAUSE" and the
// back, restart and continue buttons. It never takes touches; the race scene
// hit-tests the rectangles (window points, origin at the bottom left).
class PopupPause : public ColorLayer {
public:
    explicit PopupPause(Configuracion* configuracion);

    Sprite* spriteVolver = nullptr;
    Sprite* spriteReiniciar = nullptr;
    Sprite* spritePlay = nullptr;
    Rect rectVolver;
    Rect rectReiniciar;
    Rect rectPlay;
};
