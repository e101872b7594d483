#include "tools/autoplay/CourseSim.h"

#include <box2d/box2d.h>

#include "race/MundoCurso.h"
#include "race/TablasCursos.h"

namespace T = TablasCursos;

CourseSim::CourseSim(int course, int difficulty, bool kids, float designHeight)
    : course_(course), difficulty_(difficulty), kids_(kids), designHeight_(designHeight) {
    build();
    const T::NaveCurso& nave = T::naves[course_];
    if (nave.existe) {
        shipX_ = kDesignWidth * (kids_ ? nave.inicioPractica : nave.inicioCarrera);
        shipY_ = kCourseScale * T::Y_NAVE;
    }
}

CourseSim::~CourseSim() = default;

// The world exactly as the race builds it.
void CourseSim::build() {
    const float c = kCourseScale;
    const float m = kPixelsPerMetre;
    gravity_ = MundoCurso::gravedad(difficulty_);
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, gravity_));

    b2Body* ground = MundoCurso::crearSuelo(*world_);
    MundoCurso::anadirPlataformas(ground, T::plataformas[course_], T::MAX_PLATAFORMAS, c);
    if (kids_) {
        MundoCurso::anadirBarreras(ground, T::barreras[course_], T::MAX_BARRERAS, c);
    }
    const b2Vec2 start(c * T::xInicial[course_] / m, c * T::Y_INICIAL / m);
    coin_ = MundoCurso::crearMoneda(*world_, start, 64.0f / 2.0f / m);
}

// The race's tilt steering: negate, clamp to +-0.5, turn the gravity.
void CourseSim::applyTilt(double reading) {
    float a = -static_cast<float>(reading);
    if (a > 0.5f) a = 0.5f;
    if (a < -0.5f) a = -0.5f;
    const float s = a < 0.0f ? -1.0f : 1.0f;
    world_->SetGravity(b2Vec2(gravity_ * a, gravity_ * (1.0f - s * a)));
}

void CourseSim::step(const Command& command) {
    if (over()) return;
    if (state_ == Running) {
        applyTilt(command.tiltX);
        if (command.push == Command::Left) coin_->ApplyTorque(kTorque, true);
        if (command.push == Command::Right) coin_->ApplyTorque(-kTorque, true);
    }
    world_->Step(1.0f / 60.0f, 8, 3);
    ++frames_;
    clockPrevious_ = clockNow_;
    clockNow_ = clockStart_ + kFrameMicros * static_cast<float>(frames_);
    referee();
    moveShip();
}

float CourseSim::raceMilliseconds() const { return (clockNow_ - clockStart_) / 1000.0f; }

float CourseSim::courseX() const { return coin_->GetPosition().x * kPixelsPerMetre / kCourseScale; }
float CourseSim::courseY() const { return coin_->GetPosition().y * kPixelsPerMetre / kCourseScale; }

Observation CourseSim::observe() const { return Observation::fromBody(*coin_, shipX_, shipY_); }

bool CourseSim::offCourse(float x, float y) const {
    const float c = kCourseScale;
    const T::ReglasCurso& r = T::reglas[course_];
    if (r.reglaFuera == T::FUERA_CIRCULO) {
        const double dx = x - kDesignWidth / 2.0;
        const double dy = y - designHeight_ / 2.0;
        const double radius = c * T::RADIO_CIRCULO;
        return dx * dx + dy * dy > radius * radius && y < c * T::ALTURA_CIRCULO;
    }
    return x < c * r.limiteIzquierdo - c * T::MARGEN_LATERAL ||
           x > c * r.limiteDerecho + c * T::MARGEN_LATERAL;
}

void CourseSim::takeControl(bool straightDown) {
    if (straightDown) world_->SetGravity(b2Vec2(0.0f, gravity_));
    if (state_ == Running) state_ = Dropping;
    lostControl_ = true;
}

// The race's referee, in its order: finish, trap zone, off course, race lost.
void CourseSim::referee() {
    const float c = kCourseScale;
    const float x = coin_->GetPosition().x * kPixelsPerMetre;
    const float y = coin_->GetPosition().y * kPixelsPerMetre;
    const T::ReglasCurso& r = T::reglas[course_];
    bool finished;
    if (r.metaNave) {
        const float h = c * T::MITAD_META_NAVE;
        finished = shipX_ - h < x && x < shipX_ + h && shipY_ - h < y && y < shipY_ + h;
    } else {
        finished = c * r.meta.xMin < x && x < c * r.meta.xMax &&
                   c * r.meta.yMin < y && y < c * r.meta.yMax;
    }
    if (finished) {
        state_ = Finished;
        return;
    }
    if (r.zonaTrampa && !kids_) {
        const T::Caja& z = T::ZONA_TRAMPA;
        if (c * z.xMin < x && x < c * z.xMax && c * z.yMin < y && y < c * z.yMax) {
            takeControl(true);
        }
    }
    if ((!kids_ || r.fueraEnPractica) && offCourse(x, y)) takeControl(r.gravedadAbajoFuera);
    if (y < -50.0f || x < -50.0f || x > 2100.0f || raceMilliseconds() >= 300000.0f) {
        state_ = Lost;
    }
}

// The ship glides between its bounds in timed races and stands still in
// practice; it turns in the frame that would carry it past a bound.
void CourseSim::moveShip() {
    const T::NaveCurso& nave = T::naves[course_];
    if (!nave.existe || kids_ || over()) return;
    const float s = (clockNow_ - clockPrevious_) * T::VELOCIDAD_NAVE / 1000000.0f;
    if (shipDirection_ == 1) {
        const float n = shipX_ + kDesignWidth * s;
        if (n > kDesignWidth * nave.maximo) shipDirection_ = -shipDirection_;
        else shipX_ = n;
    } else {
        const float n = shipX_ - kDesignWidth * s;
        if (n < kDesignWidth * nave.minimo) shipDirection_ = -shipDirection_;
        else shipX_ = n;
    }
}
