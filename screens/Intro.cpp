/*
 * Runs a timed sequence by polling the clock on each frame: the constructor records the start
 * second and update compares the current reading with it. The flag primeraImagen makes the switch
 * to the second picture, and the effect loading with it, happen once. The design size is set
 * before iniciaVarGraficos runs, and the window size and scale that place both pictures are read
 * after it.
 */
#include "screens/Intro.h"

#include "core/Configuracion.h"
#include "engine/Clock.h"
#include "engine/ColorLayer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SoundEngine.h"
#include "engine/Sprite.h"
#include "screens/MenuPrincipal.h"
#include "screens/UtilPantalla.h"

namespace {

const char* const kEfectos[] = {
    "PX-KT-STecla.ogg",  "PX-KT-SClaxon.ogg", "PX-KT-SPlataforma.ogg", "PX-KT-SCaida.ogg",
    "PX-KT-SFrenazo.ogg", "PX-KT-SAcelera.ogg", "PX-KT-SStart.ogg",     "PX-KT-SMeta.ogg",
    "PX-KT-SDerrape.ogg", "PX-KT-SExplosion.ogg", "PX-KT-SMotor.ogg",
};

const char* const kImagenIntro1 = "PX-KT-GIntro1.png";
const char* const kImagenIntro2 = "PX-KT-GIntro2.png";

}  // namespace

std::vector<std::string> Intro::imagenes() { return {kImagenIntro1, kImagenIntro2}; }

Scene* Intro::scene(Configuracion* configuracion) {
    return UtilPantalla::escenaCon<Intro>(configuracion);
}

double Intro::segundosReloj() {
    return static_cast<double>(Clock::now() / 1000000);
}

Intro::Intro(Configuracion* config) : configuracion(config) {
    primeraImagen = true;

    capaFondo = new ColorLayer();
    capaFondo->initWithColor(Color(255, 255, 255, 255));
    addChild(capaFondo);

    spriteIntro1 = Sprite::create(kImagenIntro1);
    spriteIntro2 = Sprite::create(kImagenIntro2);

    const Size diseno = spriteIntro1->getContentSize();
    configuracion->anchoDiseno = diseno.width;
    configuracion->altoDiseno = diseno.height;
    configuracion->iniciaVarGraficos();

    const float x = 0.5f * configuracion->anchoPantalla;
    const float y = 0.5f * configuracion->altoPantalla;
    spriteIntro1->setPosition(x, y);
    spriteIntro1->setScale(configuracion->escala);
    addChild(spriteIntro1);

    spriteIntro2->setPosition(x, y);
    spriteIntro2->setScale(configuracion->escala);
    spriteIntro2->setVisible(false);
    addChild(spriteIntro2);

    scheduleUpdate();
    segundosInicio = segundosReloj();
}

void Intro::precargarEfectos() {
    SoundEngine* sonido = SoundEngine::instance();
    for (const char* efecto : kEfectos) {
        sonido->preloadEffect(efecto);
    }
}

void Intro::update(float) {
    segundosActual = segundosReloj();
    // Readings are whole seconds and the comparison is strict, so a start read as 10 switches at
    // 13: between two and three real seconds later.
    if (segundosActual > segundosInicio + 2 && primeraImagen) {
        primeraImagen = false;
        spriteIntro1->setVisible(false);
        spriteIntro2->setVisible(true);
        precargarEfectos();
    } else if (segundosActual > segundosInicio + 4) {
        // From a start of 10 this runs at 15. The first branch wins while primeraImagen is set, so
        // even after a long stall the second picture gets its turn before the menu.
        unscheduleUpdate();
        SceneManager::instance()->replaceScene(MenuPrincipal::scene(configuracion));
    }
}
