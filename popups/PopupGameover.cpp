/*
 * Builds the game-over popup: the shared panel with its title, then two buttons at equal distances
 * from the middle (0.42 and 0.58 of the width), each with its touch rectangle.
 */
#include "popups/PopupGameover.h"

#include "core/Configuracion.h"
#include "popups/Maquetacion.h"

using namespace Maquetacion;

PopupGameover::PopupGameover(Configuracion* configuracion) {
    const float e = configuracion->escala;
    const float w = configuracion->anchoPantalla;
    const float h = configuracion->altoPantalla;

    colocarPanelConTitulo(this, configuracion, "GAME OVER");
    spriteVolver = colocarBoton(this, "PX-KT-IVolver.png", w * 0.42f, h * 0.43f, e, rectVolver);
    spriteReiniciar = colocarBoton(this, "PX-KT-IReinciar.png", w * 0.58f, h * 0.43f, e, rectReiniciar);

    ocultarSobreFondo(this, w, h);
}
