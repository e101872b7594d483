// The ghost coin: the best run of the course and difficulty played back
// update by update beside the player's coin, and the path of the run being
// raced, which becomes the ghost when it sets the record.

#include <utility>

#include <box2d/box2d.h>

#include "core/Configuracion.h"
#include "engine/Sprite.h"
#include "race/TolvoScene.h"

namespace {

// Translucent: the course shows through it.
const std::uint8_t OPACIDAD_FANTASMA = 110;

}  // namespace

void TolvoScene::prepararFantasma() {
    pasoCarrera = 0;
    recorrido = Fantasma();
    if (configuracion->modoKids) return;
    const float e = configuracion->escalaCurso;
    recorrido.puntos.push_back(Fantasma::cuantizar(xInicialTolvo() / e, yInicialTolvo() / e, 0.0f));

    if (spriteFantasma != nullptr) {
        nodoMundo->removeChild(spriteFantasma, true);
        spriteFantasma = nullptr;
    }
    fantasma = Fantasma();
    if (!configuracion->LeerFantasma(configuracion->escenario, configuracion->dificultad, fantasma))
        return;
    // Under the coin and over the course picture, which a new course puts
    // back: made again at every start.
    spriteFantasma = Sprite::create(spriteMoneda->getFile());
    spriteFantasma->setOpacity(OPACIDAD_FANTASMA);
    nodoMundo->addChild(spriteFantasma, 0);
    moverFantasma();
}

void TolvoScene::moverFantasma() {
    if (spriteFantasma == nullptr) return;
    // Gone from the update its run finished on.
    const int ultimo = static_cast<int>(fantasma.puntos.size()) - 1;
    const bool enCarrera = pasoCarrera < ultimo;
    spriteFantasma->setVisible(enCarrera && configuracion->fantasmaVisible);
    if (!enCarrera) return;
    const Fantasma::Punto& punto = fantasma.puntos[pasoCarrera];
    const float e = configuracion->escalaCurso;
    spriteFantasma->setPosition(Fantasma::unidades(punto.x) * e, Fantasma::unidades(punto.y) * e);
    spriteFantasma->setRotation(Fantasma::grados(punto.angulo));
}

void TolvoScene::anotarPaso() {
    ++pasoCarrera;
    if (configuracion->modoKids) return;
    // A run past five minutes leaves no ghost; its path stops growing.
    if (pasoCarrera < Fantasma::MAX_PUNTOS) {
        const float e = configuracion->escalaCurso;
        recorrido.puntos.push_back(
            Fantasma::cuantizar(xMoneda / e, yMoneda / e, spriteMoneda->getRotation()));
    } else {
        recorrido.puntos.clear();
    }
    moverFantasma();
}

void TolvoScene::alternarFantasma() {
    configuracion->fantasmaVisible = !configuracion->fantasmaVisible;
    moverFantasma();
}
