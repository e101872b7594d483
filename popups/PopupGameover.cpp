#include "popups/PopupGameover.h"

#include "core/Configuracion.h"
#include "engine/Sprite.h"
#include "popups/Maquetacion.h"

using namespace Maquetacion;

PopupGameover::PopupGameover(Configuracion* configuracion) {
    const float e = configuracion->escala;
    const float c = configuracion->escalaCurso;
    const float w = configuracion->anchoPantalla;
    const float h = configuracion->altoPantalla;

    Sprite* panel = Sprite::create("PX-KT-GFondoPop-Up.png");
    panel->setScale(e);
    panel->setPosition(w * 0.5f, h * 0.5f);
    addChild(panel);

    colocarTexto(this, "GAME OVER", tamanoFuente(100, e, c), w * 0.5f, h * 0.6f);

    spriteVolver = colocarBoton(this, "PX-KT-IVolver.png", w * 0.42f, h * 0.43f, e, rectVolver);
    spriteReiniciar = colocarBoton(this, "PX-KT-IReinciar.png", w * 0.58f, h * 0.43f, e, rectReiniciar);

    setVisible(false);
    initWithColor(Color(0, 0, 0, 150), w, h);
}
