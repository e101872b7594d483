// The menu music: a bright 32-second loop (16 bars at 120 beats a minute)
// of lead melody, marimba arpeggios, bass and light drums. Note tails that
// run past the end are folded back onto the start, so the loop is seamless.
#include <cmath>

#include "tools/baker/AudioFiles.h"
#include "tools/baker/Bake.h"
#include "tools/baker/Synth.h"

using namespace synth;

namespace {
constexpr double kEighth = 0.25;  // seconds
constexpr int kBars = 16;
constexpr double kLength = kBars * 8 * kEighth;

struct Note {
    int start, length, midi;  // in eighths
};

const Note kMelody[] = {
    {0, 1, 76}, {1, 1, 79}, {2, 1, 81}, {3, 2, 79}, {5, 1, 76}, {6, 2, 72},
    {8, 1, 72}, {9, 1, 76}, {10, 2, 81}, {12, 1, 79}, {13, 1, 76}, {14, 2, 74},
    {16, 1, 72}, {17, 1, 74}, {18, 2, 77}, {20, 2, 81}, {22, 1, 79}, {23, 1, 77},
    {24, 2, 76}, {26, 2, 74}, {28, 4, 79},
    {32, 1, 76}, {33, 1, 79}, {34, 1, 81}, {35, 2, 79}, {37, 3, 84},
    {40, 1, 81}, {41, 1, 79}, {42, 2, 76}, {44, 1, 72}, {45, 1, 74}, {46, 2, 76},
    {48, 2, 77}, {50, 1, 81}, {51, 2, 84}, {53, 1, 81}, {54, 2, 79},
    {56, 1, 74}, {57, 1, 76}, {58, 1, 74}, {59, 1, 71}, {60, 4, 67},
    {64, 3, 81}, {67, 1, 79}, {68, 2, 77}, {70, 2, 72},
    {72, 1, 71}, {73, 1, 74}, {74, 3, 79}, {77, 1, 77}, {78, 2, 74},
    {80, 2, 76}, {82, 1, 79}, {83, 2, 83}, {85, 1, 79}, {86, 2, 76},
    {88, 3, 81}, {91, 1, 84}, {92, 1, 83}, {93, 1, 81}, {94, 2, 76},
    {96, 1, 77}, {97, 1, 81}, {98, 2, 84}, {100, 1, 81}, {101, 1, 77}, {102, 2, 81},
    {104, 1, 79}, {105, 1, 83}, {106, 2, 86}, {108, 1, 83}, {109, 1, 79}, {110, 2, 74},
    {112, 2, 76}, {114, 2, 79}, {116, 4, 84},
    {120, 1, 74}, {121, 1, 76}, {122, 1, 77}, {123, 1, 79}, {124, 1, 81}, {125, 1, 83}, {126, 2, 79},
};

// Chord of each bar: root (bass, octave 2) and three chord tones (octave 4).
struct Chord {
    int bass, a, b, c;
};
const Chord C{36, 60, 64, 67}, Am{45, 57, 60, 64}, F{41, 53, 57, 60}, G{43, 55, 59, 62}, Em{40, 52, 55, 59};
const Chord kBarsChords[kBars] = {C, Am, F, G, C, Am, F, G, F, G, Em, Am, F, G, C, G};

double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Stereo {
    Samples l, r;
    explicit Stereo(size_t n) : l(n), r(n) {}
    // Adds a sample at frame i, wrapping past the end back to the start.
    void add(size_t i, double v, double pan) {
        i %= l.size();
        l[i] += static_cast<float>(v * (1 - pan) );
        r[i] += static_cast<float>(v * (1 + pan) );
    }
};

void lead(Stereo& out, const Note& n) {
    double f = hz(n.midi), len = n.length * kEighth * 0.92;
    auto lp = Biquad::lowpass(3200, 0.7);
    double phase = 0;
    size_t at = frames(n.start * kEighth);
    for (int i = 0; i < frames(len + 0.12); ++i) {
        double t = double(i) / kRate;
        double vib = 1 + (t > 0.15 ? 0.005 * std::sin(2 * M_PI * 5.5 * t) : 0);
        phase += f * vib / kRate;
        double env = t < len ? std::min(1.0, t / 0.01) * (0.7 + 0.3 * std::exp(-t * 8)) : 0.7 * std::exp(-(t - len) / 0.04);
        double v = 0.7 * triangle(phase) + 0.3 * square(phase, f / kRate) * 0.5;
        out.add(at + i, 0.22 * env * lp.process(v), 0.15);
    }
}

void marimba(Stereo& out, double at, int midi, double gain) {
    double f = hz(midi);
    size_t start = frames(at);
    for (int i = 0; i < frames(0.6); ++i) {
        double t = double(i) / kRate;
        double v = std::sin(2 * M_PI * f * t) * std::exp(-t * 7) + 0.25 * std::sin(2 * M_PI * f * 3.93 * t) * std::exp(-t * 30);
        out.add(start + i, gain * v * std::min(1.0, t / 0.002), -0.3);
    }
}

void bass(Stereo& out, double at, double len, int midi) {
    double f = hz(midi);
    size_t start = frames(at);
    auto lp = Biquad::lowpass(900, 0.8);
    for (int i = 0; i < frames(len + 0.05); ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.004) * (t < len ? std::exp(-t * 2.5) : std::exp(-len * 2.5) * std::exp(-(t - len) / 0.02));
        double v = 0.8 * triangle(f * t) + 0.4 * std::sin(2 * M_PI * f * t);
        out.add(start + i, 0.3 * env * lp.process(v), 0.0);
    }
}

void kick(Stereo& out, double at) {
    size_t start = frames(at);
    double phase = 0;
    for (int i = 0; i < frames(0.3); ++i) {
        double t = double(i) / kRate;
        phase += (50 + 90 * std::exp(-t * 40)) / kRate;
        out.add(start + i, 0.45 * std::sin(2 * M_PI * phase) * std::exp(-t * 12), 0.0);
    }
}

void snare(Stereo& out, double at, Rng& rng, double gain) {
    size_t start = frames(at);
    auto bp = Biquad::bandpass(1800, 0.9);
    for (int i = 0; i < frames(0.22); ++i) {
        double t = double(i) / kRate;
        double v = bp.process(rng.signedUnit()) * 1.6 * std::exp(-t * 18) + 0.3 * std::sin(2 * M_PI * 190 * t) * std::exp(-t * 30);
        out.add(start + i, gain * v, 0.05);
    }
}

void hat(Stereo& out, double at, Rng& rng, double gain) {
    size_t start = frames(at);
    auto hp = Biquad::highpass(7000, 0.7);
    for (int i = 0; i < frames(0.06); ++i) {
        double t = double(i) / kRate;
        out.add(start + i, gain * hp.process(rng.signedUnit()) * std::exp(-t * 60), 0.35);
    }
}

// A soft echo on the loop, run twice round so it wraps like the music does.
void echo(Samples& s, double delay, double feedback) {
    size_t d = frames(delay), n = s.size();
    Samples wet(n, 0.0f);
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < n; ++i) wet[i] = static_cast<float>((s[(i + n - d) % n] + wet[(i + n - d) % n]) * feedback);
    for (size_t i = 0; i < n; ++i) s[i] += wet[i];
}

Stereo compose() {
    Stereo out(frames(kLength));
    Stereo leadBus(frames(kLength));
    for (const Note& n : kMelody) lead(leadBus, n);
    echo(leadBus.l, 0.375, 0.22);
    echo(leadBus.r, 0.5, 0.22);
    for (size_t i = 0; i < out.l.size(); ++i) {
        out.l[i] += leadBus.l[i];
        out.r[i] += leadBus.r[i];
    }
    Rng rng(2024);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& ch = kBarsChords[bar];
        double t0 = bar * 8 * kEighth;
        const int arp[8] = {ch.a, ch.b, ch.c, ch.a + 12, ch.c, ch.b, ch.a, ch.b};
        for (int e = 0; e < 8; ++e) marimba(out, t0 + e * kEighth, arp[e] + 12, e % 2 ? 0.07 : 0.1);
        bass(out, t0, 1.5 * kEighth * 2, ch.bass);
        bass(out, t0 + 3 * kEighth, kEighth, ch.bass + 12);
        bass(out, t0 + 4 * kEighth, 2 * kEighth, ch.bass + 7);
        bass(out, t0 + 6 * kEighth, 2 * kEighth, ch.bass);
        kick(out, t0);
        kick(out, t0 + 4 * kEighth);
        if (bar % 4 == 3) kick(out, t0 + 7 * kEighth);
        snare(out, t0 + 2 * kEighth, rng, 0.28);
        snare(out, t0 + 6 * kEighth, rng, 0.28);
        if (bar == kBars - 1) {
            snare(out, t0 + 7 * kEighth, rng, 0.18);
            snare(out, t0 + 7.5 * kEighth, rng, 0.22);
        }
        for (int e = 0; e < 8; ++e) hat(out, t0 + e * kEighth, rng, e % 2 ? 0.12 : 0.07);
    }
    return out;
}
}  // namespace

void addMusicJobs(Jobs& jobs) {
    jobs.push_back({"PX-KT-SPrincipal.mp3", [](AssetSink& s) {
                        Stereo m = compose();
                        float peak = 0;
                        for (size_t i = 0; i < m.l.size(); ++i) peak = std::max({peak, std::fabs(m.l[i]), std::fabs(m.r[i])});
                        double k = peak > 0 ? 0.85 / peak : 1.0;
                        for (size_t i = 0; i < m.l.size(); ++i) {
                            m.l[i] = static_cast<float>(m.l[i] * k);
                            m.r[i] = static_cast<float>(m.r[i] * k);
                        }
                        s.put("PX-KT-SPrincipal.mp3", audio::mp3(m.l, m.r, 128));
                    }});
}
