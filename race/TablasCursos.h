#pragma once

// The eight courses as plain data, shared by the race (physics, rules,
// barrier images) and the asset baker (course pictures), so a picture can
// never disagree with the physics.
//
// Everything here is in course units: origin at the lower-left corner of the
// course area, y up, 2048 units across. Course units times escalaCurso (0.5)
// are design pixels; design pixels / 32 are metres.
namespace TablasCursos {

// The one number of courses. Every per-course table, here and in the rest
// of the game and its tools, takes its size from its rows and is checked
// against this number when it is compiled: a course added to one table but
// not to every other does not build, rather than reading zeros.
const int NUM_CURSOS = 8;
const int MAX_PLATAFORMAS = 40;
const int MAX_BARRERAS = 40;

// Platforms: [course][platform][corner][x, y]. Four corners, counter-
// clockwise. A course's list ends at the first platform whose corner 0 has
// x <= 0 (or at index 40); every entry after it is zero.
extern const float plataformas[][MAX_PLATAFORMAS][4][2];

// Barrier centres of practice mode: [course][point][x, y]. A course's list
// ends at the first point whose x is 0 (or at index 40).
extern const float barreras[][MAX_BARRERAS][2];

// Half size of a barrier box around its centre.
const float MEDIO_ANCHO_BARRERA = 67.0f;
const float MEDIO_ALTO_BARRERA = 70.0f;

// Start point of the coin.
extern const float xInicial[];
const float Y_INICIAL = 1436.0f;

// Number of platforms / barrier points of a course by the list-end rules.
int numeroPlataformas(int curso);
int numeroBarreras(int curso);

// An axis-aligned box; tests against it are strict (a point on a bound is
// outside).
struct Caja {
    float xMin, xMax, yMin, yMax;
};

// Whether (x, y), design pixels, lies strictly inside escalaCurso x caja.
bool dentro(const Caja& caja, float escalaCurso, float x, float y);

enum ReglaFuera {
    FUERA_CIRCULO = 0, // off course outside the circle, below ALTURA_CIRCULO
    FUERA_LATERAL = 1  // off course beyond limiteIzquierdo / limiteDerecho
};

// The referee's constants of one course.
struct ReglasCurso {
    // The finish: the box `meta`, or, when metaNave is set, a square of
    // MITAD_META_NAVE on each side of the ship's logical point (`meta` is
    // then all zero).
    bool metaNave;
    Caja meta;
    ReglaFuera reglaFuera;
    // Side rule: off course when x < limiteIzquierdo - MARGEN_LATERAL or
    // x > limiteDerecho + MARGEN_LATERAL. Zero on the circle courses.
    float limiteIzquierdo, limiteDerecho;
    bool fueraEnPractica;    // the off-course test also runs in practice races
    bool gravedadAbajoFuera; // off course turns gravity straight down
    bool zonaTrampa;         // ZONA_TRAMPA takes control away (timed races)
};
extern const ReglasCurso reglas[];

const float MARGEN_LATERAL = 53.0f;
// Circle rule: off course when the squared distance from the centre of the
// design area (anchoDiseno / 2, altoDiseno / 2, design pixels) is greater
// than (escalaCurso * RADIO_CIRCULO)^2 and y < escalaCurso * ALTURA_CIRCULO.
const float RADIO_CIRCULO = 797.0f;
const float ALTURA_CIRCULO = 1160.0f;
// The trap zone of course 5.
const Caja ZONA_TRAMPA = {1200.0f, 1500.0f, 430.0f, 690.0f};
// Half size of the finish square around the ship.
const float MITAD_META_NAVE = 100.0f;

// The referee's tests on the coin's position (x, y) in design pixels, shared
// by the race and the headless course simulation so both judge alike.
// fueraDeCurso applies the course's off-course rule (circle or side); the
// design area's size locates the circle's centre.
bool fueraDeCurso(const ReglasCurso& reglas, float escalaCurso, float anchoDiseno,
                  float altoDiseno, float x, float y);
// Whether the coin is inside the finish square around the ship's logical
// point (xNave, yNave), design pixels.
bool enMetaNave(float escalaCurso, float xNave, float yNave, float x, float y);

// The ship of courses 6 and 7. Positions are fractions of anchoDiseno.
struct NaveCurso {
    bool existe;
    float inicioCarrera;  // start x, timed race
    float inicioPractica; // start x (and fixed x), practice race
    float minimo, maximo; // travel bounds, timed race
};
extern const NaveCurso naves[];
const float Y_NAVE = 110.0f;           // the ship's logical y, course units
const float VELOCIDAD_NAVE = 0.1875f;  // fractions of anchoDiseno per second

// One frame of the ship's glide in a timed race: paso is the frame's travel
// as a fraction of anchoDiseno. The ship turns in the frame that would carry
// it past a bound, without moving in that frame.
void avanzarNave(const NaveCurso& nave, float anchoDiseno, float paso, float& x, int& sentido);

} // namespace TablasCursos
