/*
 * Counts still frames in a row; one moving or airborne frame starts the count again.
 */
#include "tools/autoplay/RestDetector.h"

#include <cmath>

bool RestDetector::step(const Observation& seen) {
    const bool still = seen.touching && std::hypot(seen.vx, seen.vy) < kSpeed &&
                       std::fabs(seen.angularVelocity) < kTurning;
    still_ = still ? still_ + 1 : 0;
    return still_ >= kFrames;
}
