#include <cstdint>

#include <box2d/box2d.h>

#include "core/Configuracion.h"
#include "engine/Sprite.h"
#include "race/TablasCursos.h"
#include "race/TolvoScene.h"

namespace {
const float PIXELES_POR_METRO = 32.0f;
}

void TolvoScene::inicializarFisicas() {
    gravedad = -20.0f - 40.0f * static_cast<float>(configuracion->dificultad);
    mundo = std::make_unique<b2World>(b2Vec2(0.0f, gravedad));

    b2BodyDef defSuelo;
    defSuelo.position.Set(0.0f, 0.0f);
    b2Body* suelo = mundo->CreateBody(&defSuelo);
    cargarPlataformasB2D(suelo);
    if (configuracion->modoKids) cargarBarrerasB2D(suelo);

    b2BodyDef defMoneda;
    defMoneda.type = b2_dynamicBody;
    defMoneda.position.Set(xInicialTolvo() / PIXELES_POR_METRO,
                           yInicialTolvo() / PIXELES_POR_METRO);
    defMoneda.userData.pointer = reinterpret_cast<std::uintptr_t>(spriteMoneda);
    cuerpoMoneda = mundo->CreateBody(&defMoneda);

    b2CircleShape circulo;
    circulo.m_radius = spriteMoneda->getContentSize().width / 2.0f / PIXELES_POR_METRO;
    b2FixtureDef fijacion;
    fijacion.shape = &circulo;
    fijacion.density = 10.0f;
    fijacion.friction = 0.8f;
    fijacion.restitution = 0.1f;
    cuerpoMoneda->CreateFixture(&fijacion);
}

void TolvoScene::cargarPlataformasB2D(b2Body* suelo) {
    const float c = configuracion->escalaCurso;
    const int curso = configuracion->escenario;
    for (int i = 0; i < MAX_PLATAFORMAS && plataformas[curso][i][0][0] > 0; ++i) {
        b2Vec2 vertices[4];
        for (int j = 0; j < 4; ++j) {
            vertices[j].Set(plataformas[curso][i][j][0] * c / PIXELES_POR_METRO,
                            plataformas[curso][i][j][1] * c / PIXELES_POR_METRO);
        }
        b2PolygonShape forma;
        forma.Set(vertices, 4);
        b2FixtureDef fijacion;
        fijacion.shape = &forma;
        fijacion.restitution = 0.01f;
        suelo->CreateFixture(&fijacion);
    }
}

void TolvoScene::cargarBarrerasB2D(b2Body* suelo) {
    const float c = configuracion->escalaCurso;
    const int curso = configuracion->escenario;
    const float mx = TablasCursos::MEDIO_ANCHO_BARRERA;
    const float my = TablasCursos::MEDIO_ALTO_BARRERA;
    for (int i = 0; i < MAX_BARRERAS && barreras[curso][i][0] != 0; ++i) {
        const float x = barreras[curso][i][0];
        const float y = barreras[curso][i][1];
        const float esquinas[4][2] = {
            {x - mx, y + my}, {x - mx, y - my}, {x + mx, y - my}, {x + mx, y + my}};
        b2Vec2 vertices[4];
        for (int j = 0; j < 4; ++j) {
            vertices[j].Set(esquinas[j][0] * c / PIXELES_POR_METRO,
                            esquinas[j][1] * c / PIXELES_POR_METRO);
        }
        b2PolygonShape forma;
        forma.Set(vertices, 4);
        b2FixtureDef fijacion;
        fijacion.shape = &forma;
        fijacion.restitution = 0.01f;
        suelo->CreateFixture(&fijacion);
    }
}

float TolvoScene::xInicialTolvo() {
    return configuracion->escalaCurso * TablasCursos::xInicial[configuracion->escenario];
}

float TolvoScene::yInicialTolvo() {
    return configuracion->escalaCurso * TablasCursos::Y_INICIAL;
}
