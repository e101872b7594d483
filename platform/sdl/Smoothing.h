#pragma once

#include <algorithm>
#include <cmath>

// A lean that follows its goal smoothly: after dt seconds it has covered the
// share 1 - e^(-dt / seconds) of the way, and within a hair of the goal it
// is there (so a let-go device comes back to exactly level).
inline double smoothToward(double current, double goal, double dt, double seconds) {
    constexpr double kSettled = 1e-4;
    const double follow = 1.0 - std::exp(-std::max(dt, 0.0) / seconds);
    const double next = current + (goal - current) * follow;
    return std::fabs(goal - next) < kSettled ? goal : next;
}
