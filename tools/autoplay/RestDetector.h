#pragma once

#include "tools/autoplay/Observation.h"

// Tells when the coin has come to rest: touching the ground, barely moving
// and barely turning, frame after frame for a quarter of a second.
class RestDetector {
public:
    static constexpr int kFrames = 15;
    static constexpr float kSpeed = 0.05f;      // metres per second
    static constexpr float kTurning = 0.1f;     // radians per second

    // One frame; true from the frame the coin has rested for kFrames on.
    bool step(const Observation& seen);
    void reset() { still_ = 0; }

private:
    int still_ = 0;
};
