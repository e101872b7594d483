// The ship of courses 6 ("ASTR") and 7 ("Space"): the moving finish. It is an
// image only, with no body; in practice races it stands still.

#include "core/Configuracion.h"
#include "engine/Sprite.h"
#include "race/TablasCursos.h"
#include "race/TolvoScene.h"

namespace {

const TablasCursos::NaveCurso* naveDe(int escenario) {
    if (escenario < 0 || escenario >= TablasCursos::NUM_CURSOS || !TablasCursos::naves[escenario].existe) {
        return nullptr;
    }
    return &TablasCursos::naves[escenario];
}

}  // namespace

void TolvoScene::colocarExtraInicial() {
    const TablasCursos::NaveCurso* nave = naveDe(configuracion->escenario);
    const float inicio = configuracion->modoKids ? nave->inicioPractica : nave->inicioCarrera;
    xExtra = configuracion->anchoDiseno * inicio;
    yExtra = configuracion->escalaCurso * TablasCursos::Y_NAVE;
    sentidoExtra = 1;
}

void TolvoScene::elementosExtra() {
    if (naveDe(configuracion->escenario) == nullptr) {
        return;
    }
    colocarExtraInicial();
    // The images sit margenY above the ship's logical point.
    const float yImagen = yExtra + configuracion->margenY;

    spriteExtra1 = Sprite::create("PX-KT-GNave.png");
    spriteExtra1->setPosition(xExtra, yImagen);
    nodoMundo->addChild(spriteExtra1, 2);

    spriteExtra2 = Sprite::create("PX-KT-GExplosion-Nave.png");
    spriteExtra2->setPosition(xExtra, yImagen);
    spriteExtra2->setVisible(false);
    nodoMundo->addChild(spriteExtra2, 2);
}

void TolvoScene::controlesExtra() {
    // The ship stands still while a popup is open: the pause that has just
    // ended is not part of this frame's glide.
    const double pausa = pausaExtra;
    pausaExtra = 0.0;
    const TablasCursos::NaveCurso* nave = naveDe(configuracion->escenario);
    if (nave == nullptr || configuracion->modoKids) {
        return;
    }
    const float transcurrido = static_cast<float>(relojActual - relojAnterior - pausa);
    const float paso = transcurrido * TablasCursos::VELOCIDAD_NAVE / 1000000.0f;
    TablasCursos::avanzarNave(*nave, configuracion->anchoDiseno, paso, xExtra, sentidoExtra);
    spriteExtra1->setPosition(xExtra, yExtra + configuracion->margenY);
}
