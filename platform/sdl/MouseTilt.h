#pragma once

// Steering with the mouse: while the right button is held in a running race
// the pointer's horizontal distance from where the button went down leans
// the device, full lean a quarter of the window's width away (the same full
// lean as the keys), lightly smoothed. Letting go, or the race stopping,
// levels it. The left button stays a touch, so the pointer never leans the
// device on its way to a button and a click never steers.
class MouseTilt {
public:
    // Lean at a full sweep, in g, at sensitivity 1.
    static constexpr double kFullLean = 0.5;
    // Part of the window's width the pointer travels for a full lean.
    static constexpr double kSweepOfWidth = 0.25;
    // Time constant of the smoothing, in seconds.
    static constexpr double kSmoothingSeconds = 0.03;

    void setSensitivity(double sensitivity) { sensitivity_ = sensitivity; }
    // The right button went down at x, in a window this many points wide.
    void grab(double x, double width);
    // The pointer moved to x (ignored unless grabbed).
    void moveTo(double x);
    void letGo() { grabbed_ = false; }
    bool grabbed() const { return grabbed_; }
    // Whether the pointer leans or the reading still settles.
    bool active() const { return grabbed_ || x_ != 0.0; }

    // The unsmoothed reading.
    double target() const;
    // Follows the pointer over dt seconds; returns the reading.
    double step(double dt);
    double reading() const { return x_; }

private:
    bool grabbed_ = false;
    double anchor_ = 0.0;
    double pointer_ = 0.0;
    double sweep_ = 1.0;
    double sensitivity_ = 1.0;
    double x_ = 0.0;
};
