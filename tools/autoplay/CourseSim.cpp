/*
 * Builds a Box2D world from the course tables and advances it one frame per step, with no window
 * and no real clock. A step applies the command while the state is Running, moves the world,
 * advances the clock, then lets the referee judge the coin's new position. Losing control only
 * blocks further commands: the coin keeps moving until it finishes or is lost. The ship moves
 * last, so a finish is judged against the ship position the previous observation showed.
 */
#include "tools/autoplay/CourseSim.h"

#include <box2d/box2d.h>

#include "race/MundoCurso.h"
#include "race/TablasCursos.h"

namespace T = TablasCursos;

CourseSim::CourseSim(int course, int difficulty, bool kids, float designHeight)
    : CourseSim(course, difficulty, kids, T::plataformas[course], designHeight) {}

CourseSim::CourseSim(int course, int difficulty, bool kids, Platforms platforms, float designHeight)
    : course_(course), platforms_(platforms), difficulty_(difficulty), kids_(kids),
      designHeight_(designHeight) {
    build();
    const T::NaveCurso& nave = T::naves[course_];
    if (nave.existe) {
        // The start is a share of the design width, so it is multiplied by 1024 and not by the
        // course scale.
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
    MundoCurso::anadirPlataformas(ground, platforms_, T::MAX_PLATAFORMAS, c);
    if (kids_) {
        MundoCurso::anadirBarreras(ground, T::barreras[course_], T::MAX_BARRERAS, c);
    }
    // Course units times 0.5 give design pixels (64 units are 32 pixels); dividing by pixels per
    // metre then gives Box2D's metres.
    const b2Vec2 start(c * T::xInicial[course_] / m, c * T::Y_INICIAL / m);
    coin_ = MundoCurso::crearMoneda(*world_, start, kCoinRadius);
}

// The race's tilt steering: a new gravity wakes a coin that came to rest
// and fell asleep, as in the race.
void CourseSim::applyTilt(double reading) {
    const b2Vec2 next = MundoCurso::gravedadInclinada(gravity_, reading);
    const b2Vec2 before = world_->GetGravity();
    world_->SetGravity(next);
    if (next.x != before.x || next.y != before.y) coin_->SetAwake(true);
}

void CourseSim::step(const Command& command) {
    if (over()) return;
    if (state_ == Running) {
        applyTilt(command.tiltX);
        // Positive torque turns the coin counter-clockwise, so it rolls left. The torque acts for
        // this one world step.
        if (command.push == Command::Left) coin_->ApplyTorque(kTorque, true);
        if (command.push == Command::Right) coin_->ApplyTorque(-kTorque, true);
    }
    world_->Step(1.0f / 60.0f, 8, 3);
    ++frames_;
    clockPrevious_ = clockNow_;
    // Computed from the frame count instead of summed, so rounding does not build up: 60 frames
    // read 1000020 microseconds.
    clockNow_ = clockStart_ + kFrameMicros * static_cast<float>(frames_);
    referee();
    moveShip();
}

float CourseSim::raceMilliseconds() const { return (clockNow_ - clockStart_) / 1000.0f; }

float CourseSim::courseX() const { return coin_->GetPosition().x * kPixelsPerMetre / kCourseScale; }
float CourseSim::courseY() const { return coin_->GetPosition().y * kPixelsPerMetre / kCourseScale; }

void CourseSim::placeCoin(float x, float y, float angle) {
    const float toMetres = kCourseScale / kPixelsPerMetre;
    // SetTransform leaves the velocities as they were, so both are cleared to start at rest.
    // Clock, state and ship are not reset.
    coin_->SetTransform(b2Vec2(x * toMetres, y * toMetres), angle);
    coin_->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    coin_->SetAngularVelocity(0.0f);
    coin_->SetAwake(true);
}

Observation CourseSim::observe() const { return Observation::fromBody(*coin_, shipX_, shipY_); }

void CourseSim::takeControl(bool straightDown) {
    // Tilt is no longer applied after this, so without the reset the last lean would go on pulling
    // the coin sideways.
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
    const bool finished = r.metaNave ? T::enMetaNave(c, shipX_, shipY_, x, y)
                                     : T::dentro(r.meta, c, x, y);
    // Checked first and in every running state: a dropping coin can still finish, and a finish on
    // the last frame beats the time limit.
    if (finished) {
        state_ = Finished;
        return;
    }
    if (r.zonaTrampa && !kids_ && T::dentro(T::ZONA_TRAMPA, c, x, y)) takeControl(true);
    if ((!kids_ || r.fueraEnPractica) && T::fueraDeCurso(r, c, kDesignWidth, designHeight_, x, y)) {
        takeControl(r.gravedadAbajoFuera);
    }
    // The bounds are design pixels. The time limit falls on frame 18000, where the clock reads
    // 300006 ms.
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
    T::avanzarNave(nave, kDesignWidth, s, shipX_, shipDirection_);
}
