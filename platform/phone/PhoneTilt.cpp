#include "platform/phone/PhoneTilt.h"

#include <cmath>

bool PhoneTilt::plausible(float x, float y, float z) {
    // Written so that a NaN fails every comparison and is refused.
    const auto fits = [](float v) { return std::fabs(v) <= kLargestReading; };
    return fits(x) && fits(y) && fits(z);
}

Acceleration PhoneTilt::toGame(float x, float y, float z, int displayRotation) {
    // The device's axes turned into the picture's.
    double px = x;
    double py = y;
    switch (displayRotation) {
    case 90:
        px = -y;
        py = x;
        break;
    case 180:
        px = -x;
        py = -y;
        break;
    case 270:
        px = y;
        py = -x;
        break;
    default:
        break;
    }
    // The case's reaction force, opposite to gravity, in g.
    Acceleration reading;
    reading.x = -px / kStandardGravity;
    reading.y = -py / kStandardGravity;
    reading.z = -static_cast<double>(z) / kStandardGravity;
    return reading;
}
