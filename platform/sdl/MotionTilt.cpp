#include "platform/sdl/MotionTilt.h"

#include <algorithm>
#include <cmath>

void MotionTilt::setSample(double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    // A controller in free fall (or a broken sample) tells nothing.
    if (!(length > 1e-3) || !std::isfinite(length)) {
        return;
    }
    upX_ = x / length;
    sampled_ = true;
}

void MotionTilt::calibrate() {
    if (sampled_) {
        levelX_ = upX_;
    }
}

void MotionTilt::reset() {
    sampled_ = false;
    x_ = 0.0;
    first_ = true;
}

double MotionTilt::target() const { return sampled_ ? -(upX_ - levelX_) : 0.0; }

double MotionTilt::step(double dt) {
    if (!sampled_) {
        return x_;
    }
    const double goal = target();
    if (first_) {
        // The first sample is where the controller is: no swing from level.
        x_ = goal;
        first_ = false;
    } else {
        x_ += (goal - x_) * (1.0 - std::exp(-std::max(dt, 0.0) / kSmoothingSeconds));
    }
    return x_;
}
