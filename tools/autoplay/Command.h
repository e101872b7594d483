#pragma once

// One frame's input from the autoplay controller, in the player's terms.
struct Command {
    // Which push button to tap this frame. Left applies a torque of +2000
    // (counter-clockwise: the coin rolls left), Right one of -2000.
    enum Push { None = 0, Left = 1, Right = 2 };

    // The accelerometer's x reading to feed the race. Positive turns the
    // gravity to the right; the race clamps it to +-0.5.
    double tiltX = 0.0;
    Push push = None;
};
