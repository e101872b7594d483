#include "platform/sdl/KeyboardTilt.h"

#include <algorithm>

double KeyboardTilt::step(double dt) {
    const double full = kFullLean * sensitivity_;
    double target = 0.0;
    if (left_ && !right_) {
        target = -full;
    } else if (right_ && !left_) {
        target = full;
    }
    const double maxChange = full * std::max(dt, 0.0) / kRampSeconds;
    if (x_ < target) {
        x_ = std::min(target, x_ + maxChange);
    } else if (x_ > target) {
        x_ = std::max(target, x_ - maxChange);
    }
    return x_;
}
