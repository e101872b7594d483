#pragma once

#include <cstddef>

#include "tools/autoplay/Command.h"
#include "tools/autoplay/CourseRoute.h"
#include "tools/autoplay/Observation.h"

// A closed-loop player for one race. Each frame it reads the coin's observed
// state and answers with a tilt reading and, now and then, a push-button tap:
// it never moves the coin itself. It follows the course's route, holding the
// coin's horizontal speed to what the leg allows, steering in the air as
// well as on the ground.
class AutoplayController {
public:
    AutoplayController(int course, int difficulty, bool kids);

    Command step(const Observation& seen);

    // Index of the route leg being followed.
    std::size_t leg() const { return leg_; }

private:
    float targetX(const Observation& seen) const;

    const CourseRoute& route_;
    float gravity_; // magnitude, m/s^2
    float scale_;   // sqrt(gravity / 20): speeds and gains grow with it
    std::size_t leg_ = 0;
};
