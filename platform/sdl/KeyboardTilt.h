#pragma once

// Turns held Left/Right keys into an accelerometer x reading, the way a
// player leans a phone: the lean builds up for as long as a key is held and
// goes back to level, faster, once it is let go. A tap nudges the coin, a
// hold of half a second leans fully. Left leans the device so the coin rolls
// left (a negative x reading), Right the other way; both together cancel.
class KeyboardTilt {
public:
    // Full lean, in g, at sensitivity 1. The race clamps its tilt at half a g.
    static constexpr double kFullLean = 0.5;
    // Seconds of holding from level to full lean: the lean climbs in a
    // straight line, so a press of n frames reaches n/30 of it.
    static constexpr double kBuildSeconds = 0.5;
    // Seconds from full lean back to level once the key is let go (or the
    // other key turns the lean round: back to level at this pace, then on
    // at the building pace).
    static constexpr double kReturnSeconds = 0.25;

    void setLeft(bool held) { left_ = held; }
    void setRight(bool held) { right_ = held; }
    // Scales the full lean, and with it both paces (the times stay).
    void setSensitivity(double sensitivity) { sensitivity_ = sensitivity; }
    bool active() const { return left_ || right_ || x_ != 0.0; }

    // Moves the reading towards the keys' target over dt seconds; returns it.
    double step(double dt);
    double reading() const { return x_; }

private:
    // Moves x_ towards goal at rate for at most seconds; returns the time left.
    double move(double goal, double rate, double seconds);

    bool left_ = false;
    bool right_ = false;
    double sensitivity_ = 1.0;
    double x_ = 0.0;
};
