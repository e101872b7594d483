#pragma once

#include "engine/ColorLayer.h"
#include "engine/Rect.h"

class Configuracion;
class Sprite;
class TextLabel;

// The congratulations popup: a dimmed window with a panel, the title
// "CONGRATULATIONS!", one line of result text above it and the back,
// race-again and next-course buttons. The race scene sets the text, shows or
// hides spritePlay and hit-tests the rectangles; the popup never takes
// touches.
class PopupCongrat : public ColorLayer {
public:
    explicit PopupCongrat(Configuracion* configuracion);

    // Shows the given text as the result line. Longer texts than the line
    // holds (15 bytes) are cut; a null text clears the line.
    void actualizarScore(const char* texto);

    char textoPuntuacion[16] = {0};
    TextLabel* etiquetaPuntuacion = nullptr;
    Sprite* spriteVolver = nullptr;
    Sprite* spriteReiniciar = nullptr;
    Sprite* spritePlay = nullptr;
    Rect rectVolver;
    Rect rectReiniciar;
    Rect rectPlay;
};
