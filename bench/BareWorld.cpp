/*
 * Builds a race's physics world on its own and tells whether two worlds match. like reads the
 * course, scale, coin radius and gravity from a race and passes them to build. compareWorlds walks
 * the bodies and fixtures of both worlds in step and compares their text descriptions, so what
 * describeBody and describeFixture print decides what counts as a difference.
 */
#include "bench/BareWorld.h"

#include <cstdio>

#include "core/Configuracion.h"
#include "race/MundoCurso.h"
#include "race/TablasCursos.h"
#include "race/TolvoScene.h"

namespace {

const float PIXELS_PER_METRE = MundoCurso::PIXELES_POR_METRO;

std::string describeFixture(const b2Fixture& f) {
    char text[512];
    // %g keeps six significant digits, so 0.12345678 and 0.12345681 both print as 0.123457 and
    // count as equal.
    int n = std::snprintf(text, sizeof text, "type %d density %g friction %g restitution %g",
                          static_cast<int>(f.GetType()), f.GetDensity(), f.GetFriction(),
                          f.GetRestitution());
    if (const auto* polygon = dynamic_cast<const b2PolygonShape*>(f.GetShape())) {
        // snprintf returns the length it wanted to write, so n can pass the end of the buffer;
        // without the check, text + n would point outside it and the size left would wrap round.
        for (int i = 0; i < polygon->m_count && n > 0 && n < static_cast<int>(sizeof text); ++i) {
            n += std::snprintf(text + n, sizeof text - n, " (%.6g, %.6g)", polygon->m_vertices[i].x,
                               polygon->m_vertices[i].y);
        }
    } else if (n > 0 && n < static_cast<int>(sizeof text)) {
        std::snprintf(text + n, sizeof text - n, " radius %.6g", f.GetShape()->m_radius);
    }
    return text;
}

std::string describeBody(const b2Body& body) {
    char text[160];
    std::snprintf(text, sizeof text, "body type %d at (%.6g, %.6g) angle %.6g",
                  static_cast<int>(body.GetType()), body.GetPosition().x, body.GetPosition().y,
                  body.GetAngle());
    return text;
}

}  // namespace

// course indexes the tables directly and must be a valid course number. The world owns the coin's
// body, so the coin pointer is good only while the world lives.
BareWorld BareWorld::build(int course, float escalaCurso, float coinRadius, float gravity) {
    BareWorld bare;
    bare.world = std::make_unique<b2World>(b2Vec2(0.0f, gravity));
    b2Body* ground = MundoCurso::crearSuelo(*bare.world);
    MundoCurso::anadirPlataformas(ground, TablasCursos::plataformas[course],
                                  TablasCursos::MAX_PLATAFORMAS, escalaCurso);
    // Course units times escalaCurso give design pixels; dividing by PIXELS_PER_METRE gives the
    // metres Box2D works in.
    const b2Vec2 start(escalaCurso * TablasCursos::xInicial[course] / PIXELS_PER_METRE,
                       escalaCurso * TablasCursos::Y_INICIAL / PIXELS_PER_METRE);
    bare.coin = MundoCurso::crearMoneda(*bare.world, start, coinRadius);
    return bare;
}

BareWorld BareWorld::like(const TolvoScene& race) {
    // The race must already have its coin body, with the circle as first fixture.
    const float radius = race.cuerpoMoneda->GetFixtureList()->GetShape()->m_radius;
    return build(race.configuracion->escenario, race.configuracion->escalaCurso, radius,
                 race.gravedad);
}

std::string compareWorlds(const b2World& a, const b2World& b) {
    if (a.GetBodyCount() != b.GetBodyCount()) {
        return "body counts " + std::to_string(a.GetBodyCount()) + " and " +
               std::to_string(b.GetBodyCount());
    }
    if (a.GetGravity().x != b.GetGravity().x || a.GetGravity().y != b.GetGravity().y) {
        return "gravity";
    }
    const b2Body* x = a.GetBodyList();
    const b2Body* y = b.GetBodyList();
    // Box2D puts each new body and fixture at the head of its list, so two worlds match only when
    // they were filled in the same order.
    for (; x != nullptr && y != nullptr; x = x->GetNext(), y = y->GetNext()) {
        if (describeBody(*x) != describeBody(*y)) {
            return describeBody(*x) + " and " + describeBody(*y);
        }
        const b2Fixture* f = x->GetFixtureList();
        const b2Fixture* g = y->GetFixtureList();
        for (; f != nullptr && g != nullptr; f = f->GetNext(), g = g->GetNext()) {
            if (describeFixture(*f) != describeFixture(*g)) {
                return describeFixture(*f) + " and " + describeFixture(*g);
            }
        }
        // One list ended before the other. Bodies need no such check, as their counts were
        // compared first.
        if (f != nullptr || g != nullptr) {
            return "fixture counts of a body";
        }
    }
    return "";
}
