/*
 * Builds the congratulations popup from the Maquetacion helpers with an empty result line, which
 * actualizarScore() fills in later.
 */
#include "popups/PopupCongrat.h"

#include <cstdio>

#include "core/Configuracion.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "popups/Maquetacion.h"

using namespace Maquetacion;

PopupCongrat::PopupCongrat(Configuracion* configuracion) {
    const float e = configuracion->escala;
    const float c = configuracion->escalaCurso;
    const float w = configuracion->anchoPantalla;
    const float h = configuracion->altoPantalla;

    colocarImagen(this, "PX-KT-GFondoPop-Up-Congrat.png", e, w * 0.5f, h * 0.56f);

    colocarTexto(this, "CONGRATULATIONS!", tamanoFuente(80, e, c), w * 0.5f, h * 0.62f);
    etiquetaPuntuacion = colocarTexto(this, "", tamanoFuente(100, e, c), w * 0.5f, h * 0.72f);

    // One call sets both the sprite and its rectangle, so what is seen and what is hit-tested
    // agree.
    spriteVolver = colocarBoton(this, "PX-KT-IVolver.png", w * 0.35f, h * 0.43f, e, rectVolver);
    spriteReiniciar = colocarBoton(this, "PX-KT-IReinciar.png", w * 0.5f, h * 0.43f, e, rectReiniciar);
    spritePlay = colocarBoton(this, "PX-KT-IPlay.png", w * 0.65f, h * 0.43f, e, rectPlay);

    ocultarSobreFondo(this, w, h);
}

void PopupCongrat::actualizarScore(const char* texto) {
    // snprintf limits the copy to the buffer and ends it with a zero: a text of 20 bytes keeps its
    // first 15.
    std::snprintf(textoPuntuacion, sizeof textoPuntuacion, "%s", texto ? texto : "");
    etiquetaPuntuacion->setString(textoPuntuacion);
}
