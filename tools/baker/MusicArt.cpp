// The menu music: a 96-second piece in six sections (see MusicScore) of
// lead melody, marimba, bass, pad and light drums. Note tails and echoes
// that run past the end are folded back onto the start, so the loop is
// seamless.
#include <cmath>
#include <thread>

#include "tools/baker/AudioFiles.h"
#include "tools/baker/Bake.h"
#include "tools/baker/MusicScore.h"
#include "tools/baker/Synth.h"

using namespace synth;
using namespace music;

namespace {
double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Stereo {
    Samples l, r;
    explicit Stereo(size_t n) : l(n), r(n) {}
    // Adds a sample at frame i, wrapping past the end back to the start.
    void add(size_t i, double v, double pan) {
        i %= l.size();
        l[i] += static_cast<float>(v * (1 - pan));
        r[i] += static_cast<float>(v * (1 + pan));
    }
    // Mixes `part` in from frame `at`, wrapping like add().
    void mix(const Stereo& part, size_t at) {
        for (size_t i = 0; i < part.l.size(); ++i) {
            size_t k = (at + i) % l.size();
            l[k] += part.l[i];
            r[k] += part.r[i];
        }
    }
};

// A melody voice: `at` is the note's start in seconds.
void lead(Stereo& out, double at0, const Note& n, double gain, double pan) {
    double f = hz(n.midi), len = n.length * kEighth * 0.92;
    auto lp = Biquad::lowpass(3200, 0.7);
    double phase = 0;
    size_t at = frames(at0 + n.start * kEighth);
    for (int i = 0; i < frames(len + 0.12); ++i) {
        double t = double(i) / kRate;
        double vib = 1 + (t > 0.15 ? 0.005 * std::sin(2 * M_PI * 5.5 * t) : 0);
        phase += f * vib / kRate;
        double env = t < len ? std::min(1.0, t / 0.01) * (0.7 + 0.3 * std::exp(-t * 8)) : 0.7 * std::exp(-(t - len) / 0.04);
        double v = 0.7 * triangle(phase) + 0.3 * square(phase, f / kRate) * 0.5;
        out.add(at + i, gain * env * lp.process(v), pan);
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

// A soft chord pad: two detuned saws a note through a gentle low-pass,
// swelling in and out over the bar.
void pad(Stereo& out, double at, double len, const Chord& ch) {
    size_t start = frames(at);
    for (int midi : {ch.a, ch.b, ch.c}) {
        double f = hz(midi);
        auto lp = Biquad::lowpass(1100, 0.6);
        double p1 = 0, p2 = 0;
        for (int i = 0; i < frames(len + 0.4); ++i) {
            double t = double(i) / kRate;
            p1 += f * 1.004 / kRate;
            p2 += f * 0.996 / kRate;
            double env = std::min(1.0, t / 0.3) * (t < len ? 1.0 : std::exp(-(t - len) / 0.15));
            double v = lp.process(saw(p1, f / kRate) + saw(p2, f / kRate));
            out.add(start + i, 0.028 * env * v, (midi % 2 ? 0.4 : -0.4));
        }
    }
}

// The chord tone (in any octave) closest below the melody note, at least a
// minor third under it.
int harmonyBelow(int midi, const Chord& ch) {
    int best = midi - 12;
    for (int tone : {ch.a, ch.b, ch.c})
        for (int n = tone - 24; n < midi - 2; n += 12) best = std::max(best, n);
    return best;
}

// A soft echo on the loop, run twice round so it wraps like the music does.
void echo(Samples& s, double delay, double feedback) {
    size_t d = frames(delay), n = s.size();
    Samples wet(n, 0.0f);
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < n; ++i) wet[i] = static_cast<float>((s[(i + n - d) % n] + wet[(i + n - d) % n]) * feedback);
    for (size_t i = 0; i < n; ++i) s[i] += wet[i];
}

// One bar of drums in the section's style.
void drumBar(Stereo& out, double t0, Drums style, bool fill, Rng& rng) {
    if (style == Drums::HalfTime) {
        kick(out, t0);
        if (fill) kick(out, t0 + 5 * kEighth);
        snare(out, t0 + 4 * kEighth, rng, 0.26);
        for (int e = 0; e < 8; e += 2) hat(out, t0 + e * kEighth, rng, 0.09);
    } else {
        kick(out, t0);
        kick(out, t0 + 4 * kEighth);
        snare(out, t0 + 2 * kEighth, rng, 0.28);
        snare(out, t0 + 6 * kEighth, rng, 0.28);
        int steps = style == Drums::Busy ? 16 : 8;
        for (int e = 0; e < steps; ++e) hat(out, t0 + e * 8 * kEighth / steps, rng, e % 2 ? 0.12 : 0.07);
    }
    if (fill) {
        snare(out, t0 + 7 * kEighth, rng, 0.18);
        snare(out, t0 + 7.5 * kEighth, rng, 0.22);
    }
}

void accompany(Stereo& out, double t0, const Section& sec, int bar, bool last, Rng& rng) {
    const Chord& ch = sec.chords[bar];
    if (sec.arpeggio) {
        const int arp[8] = {ch.a, ch.b, ch.c, ch.a + 12, ch.c, ch.b, ch.a, ch.b};
        for (int e = 0; e < 8; ++e) marimba(out, t0 + e * kEighth, arp[e] + 12, e % 2 ? 0.07 : 0.1);
    } else {
        const int beat[4] = {ch.a, ch.c, ch.b, ch.c};
        for (int q = 0; q < 4; ++q) marimba(out, t0 + 2 * q * kEighth, beat[q] + 12, 0.08);
    }
    if (sec.pad) pad(out, t0, 8 * kEighth, ch);
    if (sec.drums == Drums::HalfTime) {
        bass(out, t0, 3.5 * kEighth, ch.bass);
        bass(out, t0 + 4 * kEighth, 3.5 * kEighth, ch.bass + 7);
    } else {
        bass(out, t0, 1.5 * kEighth * 2, ch.bass);
        bass(out, t0 + 3 * kEighth, kEighth, ch.bass + 12);
        bass(out, t0 + 4 * kEighth, 2 * kEighth, ch.bass + 7);
        bass(out, t0 + 6 * kEighth, 2 * kEighth, ch.bass);
    }
    if (bar >= sec.quietBars) drumBar(out, t0, sec.drums, last && sec.fill, rng);
}

// One section, from its own time 0, into a band and a lead buffer that
// leave room for the tails of its last notes.
struct Part {
    Stereo band, lead;
    explicit Part(size_t n) : band(n), lead(n) {}
};

void renderSection(const Section& sec, unsigned seed, Part& part) {
    Rng rng(seed);
    for (const Note& n : sec.melody) {
        lead(part.lead, 0, n, 0.22, 0.15);
        if (sec.harmony) {
            const Chord& ch = sec.chords[n.start / kBarEighths];
            lead(part.lead, 0, {n.start, n.length, harmonyBelow(n.midi, ch)}, 0.12, -0.35);
        }
    }
    int count = static_cast<int>(sec.chords.size());
    for (int bar = 0; bar < count; ++bar) accompany(part.band, bar * kBarEighths * kEighth, sec, bar, bar == count - 1, rng);
}

// The sections are played in parallel, each with its own drum noise, and
// mixed in order, so the piece is the same whatever the threads do.
Stereo compose() {
    const std::vector<Section>& sections = score();
    const size_t tail = frames(1.5);
    std::vector<Part> parts;
    for (const Section& sec : sections) parts.emplace_back(frames(sec.chords.size() * kBarEighths * kEighth) + tail);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < sections.size(); ++i)
        workers.emplace_back([&, i] { renderSection(sections[i], 2024 + static_cast<unsigned>(i), parts[i]); });
    for (std::thread& w : workers) w.join();

    const size_t length = frames(bars() * kBarEighths * kEighth);
    Stereo out(length), leadBus(length);
    size_t at = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
        out.mix(parts[i].band, at);
        leadBus.mix(parts[i].lead, at);
        at += parts[i].band.l.size() - tail;
    }
    echo(leadBus.l, 0.375, 0.22);
    echo(leadBus.r, 0.5, 0.22);
    out.mix(leadBus, 0);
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
