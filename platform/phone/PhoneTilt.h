#pragma once

#include "engine/Acceleration.h"

// The one place where a phone's accelerometer becomes the game's tilt.
//
// A phone reports the force on its case in m/s^2 along its natural axes (x
// to the right and y to the top of the device held upright, z out of the
// screen): lying flat, face up, it reads (0, 0, +9.81). The game wants the
// acceleration of gravity in g along the axes of what the player sees (x to
// the right of the picture, y to its top, z out of it): lying flat it reads
// (0, 0, -1), and lowering the picture's right edge makes x positive.
//
// displayRotation is the angle the picture is turned by on the device, as
// the phone reports it: 0, 90, 180 or 270 degrees (the game runs in
// landscape, 90 or 270). Any other value is taken as 0.
class PhoneTilt {
public:
    static constexpr double kStandardGravity = 9.80665;
    // Beyond this on any axis (about ten times gravity) a reading is a knock
    // or a fault, not a tilt.
    static constexpr double kLargestReading = 100.0;

    // Whether a reading can be a tilt: every axis a finite number within
    // kLargestReading m/s^2. The phone host drops any other reading, so the
    // game keeps the last one it was given.
    static bool plausible(float x, float y, float z);

    static Acceleration toGame(float x, float y, float z, int displayRotation);
};
