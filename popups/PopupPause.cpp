/*
 * Builds the pause popup on the shared panel, with three buttons at 0.35, 0.5 and 0.65 of the
 * width, each with its touch rectangle, and leaves it hidden until someone shows it.
 */
#include "popups/PopupPause.h"

#include "core/Configuracion.h"
#include "popups/Maquetacion.h"

using namespace Maquetacion;

PopupPause::PopupPause(Configuracion* configuracion) {
    const float e = configuracion->escala;
    const float w = configuracion->anchoPantalla;
    const float h = configuracion->altoPantalla;

    colocarPanelConTitulo(this, configuracion, "PAUSE");
    spriteVolver = colocarBoton(this, "PX-KT-IVolver.png", w * 0.35f, h * 0.43f, e, rectVolver);
    spriteReiniciar = colocarBoton(this, "PX-KT-IReinciar.png", w * 0.5f, h * 0.43f, e, rectReiniciar);
    spritePlay = colocarBoton(this, "PX-KT-IPlay.png", w * 0.65f, h * 0.43f, e, rectPlay);

    ocultarSobreFondo(this, w, h);
}
