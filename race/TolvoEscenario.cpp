// The course picture and the course's short name.

#include <cstdio>
#include <iterator>

#include "core/Configuracion.h"
#include "engine/Sprite.h"
#include "race/TolvoScene.h"

namespace {

struct Escenario {
    const char* imagen;
    const char* nombre;  // at most 8 characters: it fills nombreCorto
};

const Escenario ESCENARIOS[] = {
    {"PX-KT-GEStart.png", "Start"},
    {"PX-KT-GEWarm-up.png", "Warm-up"},
    {"PX-KT-GEClassic.png", "Classic"},
    {"PX-KT-GEPyramid.png", "Pyramid"},
    {"PX-KT-GEOhMummy.png", "Oh Mummy"},
    {"PX-KT-GEJungle.png", "Jungle"},
    {"PX-KT-GEAstroR.png", "ASTR"},
    {"PX-KT-GESpace.png", "Space"},
};
static_assert(std::size(ESCENARIOS) == Configuracion::NUM_ESCENARIOS, "one backdrop per course");

}  // namespace

void TolvoScene::cargarEscenario() {
    const Escenario& escenario = ESCENARIOS[configuracion->escenario];
    static_assert(sizeof(nombreCorto) == 9, "a short name has 8 characters and its zero");
    std::snprintf(nombreCorto, sizeof(nombreCorto), "%s", escenario.nombre);

    // Unscaled: nodoMundo carries the scale of the whole course.
    spriteEscenario = Sprite::create(escenario.imagen);
    spriteEscenario->setPosition(configuracion->anchoDiseno * 0.5f, configuracion->altoDiseno * 0.5f);
    nodoMundo->addChild(spriteEscenario, 0);
}
