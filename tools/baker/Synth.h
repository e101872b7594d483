#pragma once

#include <cmath>
#include <vector>

#include "tools/baker/Rng.h"

// Small synthesis toolkit for the sound effects and the music.
namespace synth {
constexpr int kRate = 44100;
using Samples = std::vector<float>;

inline int frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Band-limited oscillators by phase (0..1), with a polyBLEP correction.
double polyBlep(double t, double dt);
double saw(double phase, double dt);
double square(double phase, double dt);
double triangle(double phase);
inline double sine(double phase) { return std::sin(2 * M_PI * phase); }

// RBJ biquad filter.
class Biquad {
public:
    static Biquad lowpass(double freq, double q);
    static Biquad highpass(double freq, double q);
    static Biquad bandpass(double freq, double q);
    double process(double x);
    // Changes the centre or cut-off while keeping the state (for sweeps).
    void retune(double freq);

private:
    enum Kind { Low, High, Band } kind_ = Low;
    static Biquad make(Kind kind, double freq, double q);
    double q_ = 0.7;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
    void design(double freq);
};

// Attack-decay envelope: rises in `attack` seconds, then falls exponentially
// with time constant `decay`.
inline double ad(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Short fade-out at the end so effects stop without a click.
void fadeOut(Samples& s, double seconds);
// RMS level of the whole sound, in dB below full scale.
double rmsDb(const Samples& s);
// Brings the sound to `rmsDb` while no sample exceeds `ceiling`: peaks that
// would pass it are pulled down by a smooth gain that opens and closes over
// `release` seconds on both sides, so the limiting never clicks.
void level(Samples& s, double targetDb, double ceiling, double release = 0.02);
}  // namespace synth
