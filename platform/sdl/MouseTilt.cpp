/*
 * Turns the pointer's distance from the grab point into a smoothed lean.
 */
#include "platform/sdl/MouseTilt.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Smoothing.h"

void MouseTilt::grab(double x, double width) {
    grabbed_ = true;
    anchor_ = x;
    pointer_ = x;
    // At least one point, so target() never divides by zero.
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
    // In a window 800 wide the sweep is 200, so 100 to the right gives 0.5, or 0.25 g at
    // sensitivity 1.
    const double sweep = std::clamp((pointer_ - anchor_) / sweep_, -1.0, 1.0);
    return sweep * kFullLean * sensitivity_;
}

double MouseTilt::step(double dt) {
    x_ = smoothToward(x_, target(), dt, kSmoothingSeconds);
    return x_;
}
