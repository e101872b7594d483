#include "platform/sdl/KeyboardTilt.h"

#include <algorithm>
#include <cmath>

double KeyboardTilt::move(double goal, double rate, double seconds) {
    const double distance = std::fabs(goal - x_);
    // Steps of 1/60 s add up to a whole ramp only within rounding.
    if (rate <= 0.0 || distance <= rate * seconds * (1.0 + 1e-9)) {
        x_ = goal;
        return rate <= 0.0 ? 0.0 : std::max(0.0, seconds - distance / rate);
    }
    x_ += goal > x_ ? rate * seconds : -rate * seconds;
    return 0.0;
}

double KeyboardTilt::step(double dt) {
    const double full = kFullLean * sensitivity_;
    double target = 0.0;
    if (left_ && !right_) {
        target = -full;
    } else if (right_ && !left_) {
        target = full;
    }
    double seconds = std::max(dt, 0.0);
    // Towards level first, at the returning pace: let go, turned round, or
    // past a full lean that the sensitivity made smaller.
    const bool backwards = (x_ > 0.0 && target < x_) || (x_ < 0.0 && target > x_);
    if (backwards) {
        const double stop = x_ * target > 0.0 ? target : 0.0;
        seconds = move(stop, full / kReturnSeconds, seconds);
    }
    if (seconds > 0.0 && x_ != target) {
        move(target, full / kBuildSeconds, seconds);
    }
    return x_;
}
