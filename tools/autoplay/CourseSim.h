#pragma once

#include <memory>

#include "race/MundoCurso.h"
#include "tools/autoplay/Command.h"
#include "tools/autoplay/Observation.h"

class b2Body;
class b2World;

// A headless race of one course: the same Box2D world the race scene builds
// from the course tables, driven by tilt readings and push-button taps, with
// the race's referee (finish, off-course, trap zone, race lost) and the ship
// of courses 6 and 7. One step is one 1/60 s frame on a virtual clock of
// 16667 microseconds per frame.
class CourseSim {
public:
    enum State { Running, Dropping, Finished, Lost };

    static constexpr float kPixelsPerMetre = MundoCurso::PIXELES_POR_METRO;
    static constexpr float kCourseScale = 0.5f; // course units -> design pixels
    static constexpr float kDesignWidth = 1024.0f;
    static constexpr float kFrameMicros = 16667.0f;
    static constexpr float kTorque = 2000.0f;
    static constexpr float kCoinRadius = 1.0f; // metres: a 64-pixel coin image

    // A course's platform list: 40 quads in course units, as in the tables.
    using Platforms = const float (*)[4][2];

    CourseSim(int course, int difficulty, bool kids, float designHeight = 768.0f);
    // The course's rules, start and barriers over another platform list (a
    // course being tried out).
    CourseSim(int course, int difficulty, bool kids, Platforms platforms,
              float designHeight = 768.0f);
    ~CourseSim();
    CourseSim(const CourseSim&) = delete;
    CourseSim& operator=(const CourseSim&) = delete;

    // Feeds the command (ignored once control is lost or the race is over),
    // steps the world one frame, referees it and moves the ship.
    void step(const Command& command);

    // Puts the coin at rest at (x, y), course units, turned by angle radians.
    void placeCoin(float x, float y, float angle);

    Observation observe() const;
    State state() const { return state_; }
    bool over() const { return state_ == Finished || state_ == Lost; }
    // The off-course handling or the trap zone took control away.
    bool lostControl() const { return lostControl_; }
    int frames() const { return frames_; }
    // Race time as the race clock computes it, milliseconds.
    float raceMilliseconds() const;
    // Coin centre in course units.
    float courseX() const;
    float courseY() const;
    float shipX() const { return shipX_; }
    float shipY() const { return shipY_; }
    float gravity() const { return gravity_; }

    b2World& world() { return *world_; }
    b2Body& coin() { return *coin_; }

private:
    void build();
    void applyTilt(double reading);
    void referee();
    void takeControl(bool straightDown);
    void moveShip();

    int course_;
    Platforms platforms_;
    int difficulty_;
    bool kids_;
    float designHeight_;
    float gravity_ = 0.0f;
    std::unique_ptr<b2World> world_;
    b2Body* coin_ = nullptr;
    State state_ = Running;
    bool lostControl_ = false;
    int frames_ = 0;
    float clockStart_ = 0.0f, clockPrevious_ = 0.0f, clockNow_ = 0.0f;
    float shipX_ = 0.0f, shipY_ = 0.0f;
    int shipDirection_ = 1;
};
