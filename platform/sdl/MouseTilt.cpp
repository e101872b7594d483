#include "platform/sdl/MouseTilt.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this the smoothed reading is taken as arrived (and level as level).
constexpr double kSettled = 1e-4;

}  // namespace

void MouseTilt::grab(double x, double width) {
    grabbed_ = true;
    anchor_ = x;
    pointer_ = x;
    sweep_ = std::max(1.0, width * kSweepOfWidth);
}

void MouseTilt::moveTo(double x) {
    if (grabbed_) {
        pointer_ = x;
    }
}

double MouseTilt::target() const {
    if (!grabbed_) {
        return 0.0;
    }
    const double sweep = std::clamp((pointer_ - anchor_) / sweep_, -1.0, 1.0);
    return sweep * kFullLean * sensitivity_;
}

double MouseTilt::step(double dt) {
    const double goal = target();
    const double follow = 1.0 - std::exp(-std::max(dt, 0.0) / kSmoothingSeconds);
    x_ += (goal - x_) * follow;
    if (std::fabs(goal - x_) < kSettled) {
        x_ = goal;
    }
    return x_;
}
