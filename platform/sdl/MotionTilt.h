#pragma once

// Turns a game controller's accelerometer into the phone's accelerometer x
// reading, so that the controller held in both hands is leaned like the
// phone: rolling it to the left (left hand down) gives a negative reading.
//
// SDL gives the controller's accelerometer in m/s^2 with x to the right,
// y up out of its face and z towards the player; at rest it reads one g
// upwards. The reading is how far the controller's "up" has swung along its
// own x axis (the sine of the roll for a controller held flat), measured
// from the orientation taken as level: lying flat unless calibrated.
class MotionTilt {
public:
    // Time constant of the smoothing, in seconds (sensors are noisy).
    static constexpr double kSmoothingSeconds = 0.05;

    // One accelerometer sample.
    void setSample(double x, double y, double z);
    // The current orientation becomes level, for the rest of the session.
    void calibrate();
    // The controller went away: no readings until the next sample.
    void reset();
    // Whether samples arrive (a controller with an accelerometer is there).
    bool active() const { return sampled_; }
    // Follows the samples over dt seconds; returns the reading, in g.
    double step(double dt);
    double reading() const { return x_; }
    // The unsmoothed reading of the last sample.
    double target() const;

private:
    bool sampled_ = false;
    double upX_ = 0.0;  // the last sample's x, as a part of its length
    double levelX_ = 0.0;
    double x_ = 0.0;
    bool first_ = true;
};
