/*
 * Builds the Box2D world of the current course: gravity by difficulty, one ground body carrying
 * the platforms and, in practice races, the barriers, and the coin's body at the start point.
 * Table values are course units; escalaCurso turns them into design pixels, and PIXELES_POR_METRO
 * turns those into metres. The coin's sprite must exist beforehand, because half its image width
 * gives the body's radius.
 */
#include <cstdint>

#include <box2d/box2d.h>

#include "core/Configuracion.h"
#include "engine/Sprite.h"
#include "race/MundoCurso.h"
#include "race/TablasCursos.h"
#include "race/TolvoScene.h"

namespace {
const float PIXELES_POR_METRO = MundoCurso::PIXELES_POR_METRO;
}

void TolvoScene::inicializarFisicas() {
    gravedad = MundoCurso::gravedad(configuracion->dificultad);
    mundo = std::make_unique<b2World>(b2Vec2(0.0f, gravedad));

    b2Body* suelo = MundoCurso::crearSuelo(*mundo);
    cargarPlataformasB2D(suelo);
    // inicializarVariables fills the barrier table in practice races only.
    if (configuracion->modoKids) cargarBarrerasB2D(suelo);

    const b2Vec2 salida(xInicialTolvo() / PIXELES_POR_METRO, yInicialTolvo() / PIXELES_POR_METRO);
    const float radio = spriteMoneda->getContentSize().width / 2.0f / PIXELES_POR_METRO;
    cuerpoMoneda = MundoCurso::crearMoneda(*mundo, salida, radio,
                                           reinterpret_cast<std::uintptr_t>(spriteMoneda));
}

void TolvoScene::cargarPlataformasB2D(b2Body* suelo) {
    MundoCurso::anadirPlataformas(suelo, plataformas[configuracion->escenario], MAX_PLATAFORMAS,
                                  configuracion->escalaCurso);
}

void TolvoScene::cargarBarrerasB2D(b2Body* suelo) {
    MundoCurso::anadirBarreras(suelo, barreras[configuracion->escenario], MAX_BARRERAS,
                               configuracion->escalaCurso);
}

float TolvoScene::xInicialTolvo() {
    return configuracion->escalaCurso * TablasCursos::xInicial[configuracion->escenario];
}

float TolvoScene::yInicialTolvo() {
    return configuracion->escalaCurso * TablasCursos::Y_INICIAL;
}
