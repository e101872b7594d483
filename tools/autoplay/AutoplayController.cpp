#include "tools/autoplay/AutoplayController.h"

#include <algorithm>
#include <cmath>

#include "race/MundoCurso.h"

namespace {
const float kCourseUnitsPerMetre = 64.0f;
const float kPositionGain = 2.0f; // 1/s at Easy: wanted speed per metre off target
const float kSpeedGain = 5.0f;    // 1/s at Easy: wanted acceleration per m/s off
const float kMaxTilt = MundoCurso::INCLINACION_MAXIMA; // the race holds tilt within it
const float kPushError = 2.5f;    // m/s at Easy of speed error that earns a tap
}

AutoplayController::AutoplayController(int course, int difficulty, bool /*kids*/)
    : route_(CourseRoute::forCourse(course)),
      gravity_(-MundoCurso::gravedad(difficulty)),
      scale_(std::sqrt(gravity_ / 20.0f)) {}

float AutoplayController::targetX(const Observation& seen) const {
    const bool last = leg_ + 1 >= route_.legs.size();
    if (last && route_.followShip) return seen.shipX * 2.0f;
    return route_.legs[leg_].x;
}

Command AutoplayController::step(const Observation& seen) {
    Command command;
    if (route_.legs.empty()) return command;
    const float y = seen.y * kCourseUnitsPerMetre;
    while (leg_ + 1 < route_.legs.size() && y < route_.legs[leg_].below) ++leg_;

    const RouteLeg& leg = route_.legs[leg_];
    const float error = (targetX(seen) - seen.x * kCourseUnitsPerMetre) / kCourseUnitsPerMetre;
    const float top = leg.speed * scale_;
    const float wanted = std::clamp(kPositionGain * scale_ * error, -top, top);
    const float speedError = wanted - seen.vx;
    const float acceleration = kSpeedGain * scale_ * speedError;
    command.tiltX = std::clamp(acceleration / gravity_, -kMaxTilt, kMaxTilt);

    if (seen.touching && std::fabs(speedError) > kPushError * scale_) {
        command.push = speedError < 0.0f ? Command::Left : Command::Right;
    }
    return command;
}
