#pragma once

// Turns a gamepad stick's x position into an accelerometer x reading: a dead
// zone round the centre, then a straight line out to a full lean at the
// stick's end, lightly smoothed. Stick left leans left (a negative reading).
class StickTilt {
public:
    // Part of the stick's travel that reads as centred.
    static constexpr double kDeadZone = 0.15;
    // Lean at the stick's end, in g, at sensitivity 1.
    static constexpr double kFullLean = 0.5;
    // Time constant of the smoothing, in seconds: a step of the stick is
    // followed to 95 % within three of them (0.09 s).
    static constexpr double kSmoothingSeconds = 0.03;

    void setSensitivity(double sensitivity) { sensitivity_ = sensitivity; }
    // The stick's x, -1 (left) to 1 (right).
    void setStick(double x) { stick_ = x; }
    // Whether the stick is off centre or the reading still settles.
    bool active() const;
    // Follows the stick over dt seconds; returns the reading.
    double step(double dt);
    double reading() const { return x_; }

    // The unsmoothed reading for a stick position.
    double target() const;

private:
    double stick_ = 0.0;
    double sensitivity_ = 1.0;
    double x_ = 0.0;
};
