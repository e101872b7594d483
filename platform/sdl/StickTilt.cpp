#include "platform/sdl/StickTilt.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this the smoothed reading is taken as arrived (and level as level).
constexpr double kSettled = 1e-4;

}  // namespace

double StickTilt::target() const {
    const double x = std::clamp(stick_, -1.0, 1.0);
    const double beyond = std::fabs(x) - kDeadZone;
    if (beyond <= 0.0) {
        return 0.0;
    }
    const double lean = beyond / (1.0 - kDeadZone) * kFullLean * sensitivity_;
    return x < 0.0 ? -lean : lean;
}

bool StickTilt::active() const { return target() != 0.0 || x_ != 0.0; }

double StickTilt::step(double dt) {
    const double goal = target();
    const double follow = 1.0 - std::exp(-std::max(dt, 0.0) / kSmoothingSeconds);
    x_ += (goal - x_) * follow;
    if (std::fabs(goal - x_) < kSettled) {
        x_ = goal;
    }
    return x_;
}
