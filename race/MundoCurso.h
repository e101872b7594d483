#pragma once

#include <cstdint>

class b2Body;
class b2World;
struct b2Vec2;

// The pieces of a course's Box2D world, shared by the race scene, the
// autoplay simulation and the benchmarks so that all of them build the same
// world: static fixtures on the ground body for the platforms and the
// practice barriers, and the coin's dynamic circle.
//
// Tables are in course units (see TablasCursos.h); times escalaCurso they
// are design pixels, and PIXELES_POR_METRO of those make a metre.
namespace MundoCurso {

constexpr float PIXELES_POR_METRO = 32.0f;
// The largest tilt reading that still turns the gravity further.
constexpr float INCLINACION_MAXIMA = 0.5f;

// The gravity of a race, straight down, for a difficulty 0 to 2.
float gravedad(int dificultad);

// The gravity a tilt reading (the accelerometer's x) turns the race's
// gravity into: the reading is negated and held within INCLINACION_MAXIMA.
b2Vec2 gravedadInclinada(float gravedad, double lecturaX);

// The static ground body every fixture of the course hangs on.
b2Body* crearSuelo(b2World& mundo);

// One polygon fixture per platform of a course's list, in order. The list
// ends at the first platform whose corner 0 has x <= 0, or after maximo.
void anadirPlataformas(b2Body* suelo, const float plataformas[][4][2], int maximo,
                       float escalaCurso);

// One box fixture per practice barrier of a course's list, in order. The
// list ends at the first centre whose x is 0, or after maximo.
void anadirBarreras(b2Body* suelo, const float barreras[][2], int maximo, float escalaCurso);

// The coin: a dynamic body at posicion (metres) with its circle of radio
// metres. datos becomes the body's user data.
b2Body* crearMoneda(b2World& mundo, const b2Vec2& posicion, float radio,
                    std::uintptr_t datos = 0);

}  // namespace MundoCurso
