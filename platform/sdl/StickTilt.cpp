/*
 * Eases a stored reading toward the lean that the stick's position calls for.
 */
#include "platform/sdl/StickTilt.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Smoothing.h"

double StickTilt::target() const {
    const double x = std::clamp(stick_, -1.0, 1.0);
    const double beyond = std::fabs(x) - kDeadZone;
    if (beyond <= 0.0) {
        return 0.0;
    }
    // Measured from the dead zone's edge, so the lean starts at zero: stick 0.575 gives 0.425 /
    // 0.85 * 0.5 = 0.25 at sensitivity 1.
    const double lean = beyond / (1.0 - kDeadZone) * kFullLean * sensitivity_;
    return x < 0.0 ? -lean : lean;
}

bool StickTilt::active() const { return target() != 0.0 || x_ != 0.0; }

double StickTilt::step(double dt) {
    x_ = smoothToward(x_, target(), dt, kSmoothingSeconds);
    return x_;
}
