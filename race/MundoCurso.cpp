/*
 * Turns the course tables into Box2D bodies and works out the gravity that pulls on the coin. The
 * ground body has to exist first, because platforms and barriers are fixtures hung on it, both
 * built by one helper that scales course units to metres. The coin is a separate dynamic body.
 */
#include "race/MundoCurso.h"

#include <box2d/box2d.h>

#include "race/TablasCursos.h"

namespace MundoCurso {

namespace {

// A static quad of the course, corners in course units.
void anadirCuadro(b2Body* suelo, const float esquinas[4][2], float escalaCurso) {
    b2Vec2 vertices[4];
    for (int j = 0; j < 4; ++j) {
        // With escalaCurso 0.5, a corner at x 954 becomes 477 design pixels, about 14.9 metres.
        vertices[j].Set(esquinas[j][0] * escalaCurso / PIXELES_POR_METRO,
                        esquinas[j][1] * escalaCurso / PIXELES_POR_METRO);
    }
    b2PolygonShape forma;
    forma.Set(vertices, 4);
    b2FixtureDef fijacion;
    fijacion.shape = &forma;
    fijacion.restitution = 0.01f;
    // CreateFixture clones the shape, so the local forma may go out of scope.
    suelo->CreateFixture(&fijacion);
}

}  // namespace

float gravedad(int dificultad) { return -20.0f - 40.0f * static_cast<float>(dificultad); }

b2Vec2 gravedadInclinada(float gravedad, double lecturaX) {
    float a = -static_cast<float>(lecturaX);
    if (a > INCLINACION_MAXIMA) {
        a = INCLINACION_MAXIMA;
    } else if (a < -INCLINACION_MAXIMA) {
        a = -INCLINACION_MAXIMA;
    }
    const float s = a < 0.0f ? -1.0f : 1.0f;
    // The sizes of both parts add up to that of gravedad: reading 0.3 with gravity -20 gives (6,
    // -14), a pull to the right. The limit 0.5 gives (10, -10), 45 degrees.
    return b2Vec2(gravedad * a, gravedad * (1.0f - s * a));
}

b2Body* crearSuelo(b2World& mundo) {
    // A b2BodyDef is static by default; at the origin, fixture coordinates equal world
    // coordinates.
    b2BodyDef defSuelo;
    defSuelo.position.Set(0.0f, 0.0f);
    return mundo.CreateBody(&defSuelo);
}

void anadirPlataformas(b2Body* suelo, const float plataformas[][4][2], int maximo,
                       float escalaCurso) {
    // Testing maximo first keeps a full table, which has no end entry, from being read past its
    // end.
    for (int i = 0; i < maximo && plataformas[i][0][0] > 0; ++i) {
        anadirCuadro(suelo, plataformas[i], escalaCurso);
    }
}

void anadirBarreras(b2Body* suelo, const float barreras[][2], int maximo, float escalaCurso) {
    const float mx = TablasCursos::MEDIO_ANCHO_BARRERA;
    const float my = TablasCursos::MEDIO_ALTO_BARRERA;
    for (int i = 0; i < maximo && barreras[i][0] != 0; ++i) {
        const float x = barreras[i][0];
        const float y = barreras[i][1];
        const float esquinas[4][2] = {
            {x - mx, y + my}, {x - mx, y - my}, {x + mx, y - my}, {x + mx, y + my}};
        anadirCuadro(suelo, esquinas, escalaCurso);
    }
}

b2Body* crearMoneda(b2World& mundo, const b2Vec2& posicion, float radio, std::uintptr_t datos) {
    b2BodyDef defMoneda;
    defMoneda.type = b2_dynamicBody;
    defMoneda.position = posicion;
    defMoneda.userData.pointer = datos;
    b2Body* moneda = mundo.CreateBody(&defMoneda);

    b2CircleShape circulo;
    circulo.m_radius = radio;
    b2FixtureDef fijacion;
    fijacion.shape = &circulo;
    fijacion.density = 10.0f;
    fijacion.friction = 0.8f;
    fijacion.restitution = 0.1f;
    moneda->CreateFixture(&fijacion);
    return moneda;
}

}  // namespace MundoCurso
