/*
 * Moves the lean at a steady rate towards the side of the one key held, or back to level when both
 * or neither are.
 */
#include "platform/KeyboardTilt.h"

#include <algorithm>

double KeyboardTilt::step(double dt) {
    double target = 0.0;
    if (left_ && !right_) {
        target = -kFullLean;
    } else if (right_ && !left_) {
        target = kFullLean;
    }
    // A dt of kRampSeconds allows one full lean; a negative dt allows no change.
    const double maxChange = kFullLean * std::max(dt, 0.0) / kRampSeconds;
    if (x_ < target) {
        x_ = std::min(target, x_ + maxChange);
    } else if (x_ > target) {
        x_ = std::max(target, x_ - maxChange);
    }
    return x_;
}
