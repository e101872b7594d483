/*
 * Turns phases into waveforms, filters them one sample at a time and finishes whole buffers in
 * place. The oscillators hold no state, so the caller advances the phase and passes the step per
 * frame as dt. A Biquad remembers its last two inputs and outputs, so each signal needs its own
 * and must be fed in order. Levelling alternates between scaling to a loudness and limiting peaks,
 * measuring again after each round.
 */
#include "tools/baker/Synth.h"

#include <algorithm>

namespace synth {

// Non-zero only within one step of the wrap: it nears 1 just before and starts at -1 just after.
// Subtracted from a saw, it brings both sides of the jump to 0.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double saw(double phase, double dt) {
    phase -= std::floor(phase);
    return 2.0 * phase - 1.0 - polyBlep(phase, dt);
}

double square(double phase, double dt) {
    phase -= std::floor(phase);
    double v = phase < 0.5 ? 1.0 : -1.0;
    v += polyBlep(phase, dt);
    // The falling edge lies at phase 0.5, so the correction is applied a second time half a cycle
    // on, with the opposite sign.
    double p2 = phase + 0.5;
    p2 -= std::floor(p2);
    v -= polyBlep(p2, dt);
    return v;
}

double triangle(double phase) {
    phase -= std::floor(phase);
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

Biquad Biquad::make(Kind kind, double freq, double q) {
    Biquad b;
    b.kind_ = kind;
    b.q_ = q;
    b.design(freq);
    return b;
}
Biquad Biquad::lowpass(double freq, double q) { return make(Low, freq, q); }
Biquad Biquad::highpass(double freq, double q) { return make(High, freq, q); }
Biquad Biquad::bandpass(double freq, double q) { return make(Band, freq, q); }

void Biquad::retune(double freq) { design(freq); }

void Biquad::design(double freq) {
    // The upper limit of 19845 Hz stays below half the sample rate, where the sine would reach
    // zero and the filter lose its damping.
    freq = std::clamp(freq, 10.0, kRate * 0.45);
    double w = 2 * M_PI * freq / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q_);
    double a0 = 1 + alpha;
    switch (kind_) {
    case Low:
        b0_ = (1 - cw) / 2 / a0;
        b1_ = (1 - cw) / a0;
        b2_ = b0_;
        break;
    case High:
        b0_ = (1 + cw) / 2 / a0;
        b1_ = -(1 + cw) / a0;
        b2_ = b0_;
        break;
    case Band:
        b0_ = alpha / a0;
        b1_ = 0;
        b2_ = -alpha / a0;
        break;
    }
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
}

double Biquad::process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void fadeOut(Samples& s, double seconds) {
    int n = std::min<int>(frames(seconds), static_cast<int>(s.size()));
    // The last gain is exactly 0. With n = 0 the loop never runs, so nothing is divided by zero.
    for (int i = 0; i < n; ++i) s[s.size() - n + i] *= static_cast<float>(1.0 - double(i + 1) / n);
}

double rmsDb(const Samples& s) {
    if (s.empty()) return -300;
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return 10 * std::log10(std::max(sum / s.size(), 1e-30));
}

namespace {
// Peak envelope that decays by `fall` per frame both ways from every peak:
// never below |s|, and smooth around each peak.
std::vector<double> peakEnvelope(const Samples& s, double fall) {
    std::vector<double> env(s.size());
    double e = 0;
    for (size_t i = 0; i < s.size(); ++i) env[i] = e = std::max<double>(std::fabs(s[i]), e * fall);
    e = 0;
    // The backward pass lets the envelope rise ahead of a peak as well as fall after it.
    for (size_t i = s.size(); i-- > 0;) env[i] = std::max(env[i], e = std::max<double>(std::fabs(s[i]), e * fall));
    return env;
}
}  // namespace

void level(Samples& s, double targetDb, double ceiling, double release) {
    const double fall = std::exp(-1.0 / (release * kRate));
    // Limiting lowers the loudness, so another round raises it again. Each round ends with the
    // limiting, so the ceiling holds even if the twelfth misses the target.
    for (int round = 0; round < 12; ++round) {
        double k = std::pow(10.0, (targetDb - rmsDb(s)) / 20);
        for (float& v : s) v = static_cast<float>(v * k);
        std::vector<double> env = peakEnvelope(s, fall);
        bool limited = false;
        for (size_t i = 0; i < s.size(); ++i) {
            if (env[i] > ceiling) {
                s[i] = static_cast<float>(s[i] * ceiling / env[i]);
                limited = true;
            }
        }
        if (!limited || std::fabs(rmsDb(s) - targetDb) < 0.05) return;
    }
}

}  // namespace synth
