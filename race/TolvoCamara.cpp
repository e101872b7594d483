// The zoomed camera: keeps the coin at the centre of the window.
//
// Near the edges of the course the view does not stop: it stays centred on
// the coin and the tiled race background shows beyond the course picture.
// A coin close to an edge is the one the player most needs to see, and a
// view that stopped would push it towards the window's border, under the
// HUD and the push buttons.

#include "core/Configuracion.h"
#include "race/TolvoScene.h"

void TolvoScene::controlarCoordenadasPantalla() {
    // The scale was set when the zoom was switched on.
    const float zoom = configuracion->escalaZoom;
    nodoMundo->setPosition(configuracion->anchoPantalla / 2 - xMoneda * zoom,
                           configuracion->altoPantalla / 2 - yMoneda * zoom);
}
