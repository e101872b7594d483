#pragma once

// Turns held Left/Right keys into an accelerometer x reading, the way a
// player leans a phone: a short ramp up while a key is held and back to
// level when it is released. Left leans the device so the coin rolls left
// (a negative x reading), Right the other way; both together cancel.
class KeyboardTilt {
public:
    // Full lean, in g, at sensitivity 1. The race clamps its tilt at half a g.
    static constexpr double kFullLean = 0.5;
    // Seconds from level to full lean (and back).
    static constexpr double kRampSeconds = 0.15;

    void setLeft(bool held) { left_ = held; }
    void setRight(bool held) { right_ = held; }
    // Scales the full lean, and with it how fast the ramp climbs.
    void setSensitivity(double sensitivity) { sensitivity_ = sensitivity; }
    bool active() const { return left_ || right_ || x_ != 0.0; }

    // Moves the reading towards the keys' target over dt seconds; returns it.
    double step(double dt);
    double reading() const { return x_; }

private:
    bool left_ = false;
    bool right_ = false;
    double sensitivity_ = 1.0;
    double x_ = 0.0;
};
