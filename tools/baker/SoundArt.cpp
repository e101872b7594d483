// The sound effects, synthesised. Every effect starts sounding at once (no
// leading silence); the engine sound loops seamlessly. All are mixed to one
// loudness, so no effect drowns another or the music.
#include <cmath>

#include "tools/baker/AudioFiles.h"
#include "tools/baker/Bake.h"
#include "tools/baker/Synth.h"

using namespace synth;

namespace {
// The two tones have fixed pitches, so frequency times t is enough as a phase. The lower one
// decays with a time constant of 22 ms against 9 ms and is what remains as the click dies, while
// the noise adds a tick of about 2 ms at the front.
Samples click() {
    Samples s(frames(0.07));
    Rng rng(1);
    auto lp = Biquad::lowpass(6000, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double v = sine(2300 * t) * ad(t, 0.0005, 0.009) + 0.7 * sine(1150 * t) * ad(t, 0.0005, 0.022) +
                   0.5 * lp.process(rng.signedUnit()) * ad(t, 0.0002, 0.002);
        s[i] = static_cast<float>(v);
    }
    fadeOut(s, 0.01);
    return s;
}

Samples horn() {
    Samples s(frames(0.75));
    auto lp = Biquad::lowpass(2400, 0.8);
    double pa = 0, pb = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double vib = 1 + 0.004 * std::sin(2 * M_PI * 6 * t);
        double fa = 392 * vib, fb = 494 * vib;
        // With the vibrato the frequency changes from frame to frame, so the phase is summed in
        // steps. Multiplying the changing frequency by t instead would make the pitch swing wider
        // as the note goes on.
        pa += fa / kRate;
        pb += fb / kRate;
        // The envelope reaches full level after 8 ms and falls over the last 60 ms: at t = 0.72 it
        // is 0.03 / 0.06 = 0.5. It is close to zero at the last frame, so no separate fade-out is
        // needed.
        double env = std::min(1.0, t / 0.008) * std::min(1.0, (0.75 - t) / 0.06);
        s[i] = static_cast<float>(lp.process((square(pa, fa / kRate) + square(pb, fb / kRate)) * 0.5) * env);
    }
    return s;
}

Samples fall() {
    Samples s(frames(1.25));
    Rng rng(2);
    auto lp = Biquad::lowpass(400, 0.7);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double v = 0;
        if (t < 0.9) {
            // The glide is exponential, so the pitch drops by equal musical steps in equal times:
            // 1400 Hz at the start, about 648 Hz at t = 0.45 and 300 Hz at 0.9, with a 2% waver at
            // 7 Hz on top.
            double f = 1400 * std::pow(300.0 / 1400.0, t / 0.9) * (1 + 0.02 * std::sin(2 * M_PI * 7 * t));
            phase += f / kRate;
            v += 0.6 * sine(phase) * std::min(1.0, t / 0.004) * std::min(1.0, (0.9 - t) / 0.05);
        }
        // The impact starts 20 ms before the falling tone ends, inside that tone's 50 ms fade, so
        // the two overlap and leave no gap.
        double tb = t - 0.88;
        if (tb > 0) {
            double f = 90 * std::exp(-tb * 3);
            v += sine(f * tb) * ad(tb, 0.002, 0.15) + lp.process(rng.signedUnit()) * ad(tb, 0.001, 0.08);
        }
        s[i] = static_cast<float>(v);
    }
    fadeOut(s, 0.05);
    return s;
}

// Tyre noise: resonant noise kept to the band a tyre sings in (no hiss
// above it, no rumble below), a wavering squeal over it, and an envelope
// that bites, judders a little and lets go.
Samples squeal(double seconds, double centre, double tone, double q, unsigned seed) {
    Samples s(frames(seconds));
    Rng rng(seed);
    auto bp = Biquad::bandpass(centre, q);
    auto hp = Biquad::highpass(centre * 0.35, 0.7);
    // Two low-pass stages in series cut the hiss more steeply than one. They must be separate
    // objects, because each filter carries its own past samples.
    auto lp1 = Biquad::lowpass(centre * 1.8, 0.7);
    auto lp2 = Biquad::lowpass(centre * 1.8, 0.7);
    auto judderLp = Biquad::lowpass(30, 0.7);
    double phase = 0;
    const double attack = 0.015, release = seconds * 0.45;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // The squeal's pitch sinks by 15% over its length, for example from 1900 to 1615 Hz, and
        // wavers by 1% 23 times a second.
        double f = tone * (1 - 0.15 * t / seconds) * (1 + 0.01 * std::sin(2 * M_PI * 23 * t));
        phase += f / kRate;
        double rest = seconds - t;
        // The release follows half a cosine over the last 45% of the sound: 1 when it begins, 0.5
        // halfway and 0 at the end, without a corner at either side.
        double env = std::min(1.0, t / attack) * (rest < release ? 0.5 - 0.5 * std::cos(M_PI * rest / release) : 1.0);
        // Judder and noise draw from the same generator, one value each per frame. Swapping these
        // two lines would give different samples for the same seed.
        double judder = 1 + 2 * judderLp.process(rng.signedUnit());
        double noise = lp2.process(lp1.process(hp.process(bp.process(rng.signedUnit()))));
        double v = noise * 2.5 * judder + 0.35 * sine(phase) + 0.12 * sine(2 * phase);
        s[i] = static_cast<float>(v * env);
    }
    return s;
}

Samples accelerate() {
    const double len = 0.85;
    Samples s(frames(len));
    auto lp = Biquad::lowpass(600, 1.2);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double u = t / len;
        // The smoothstep curve starts and ends flat: 70 Hz at u = 0, 135 Hz at u = 0.5 and 200 Hz
        // at u = 1.
        double f = 70 + 130 * u * u * (3 - 2 * u);
        phase += f / kRate;
        lp.retune(600 + 1800 * u);
        // This throbs between 0.5 and 1 at half the engine's pitch. It needs the unwrapped phase:
        // if phase were kept within 0..1, phase * 0.5 would never reach the negative half of the
        // sine.
        double pulse = 0.75 + 0.25 * sine(phase * 0.5);
        double v = saw(phase, f / kRate) + 0.5 * saw(2 * phase, 2 * f / kRate);
        double env = std::min(1.0, t / 0.004) * std::min(1.0, (len - t) / 0.12);
        s[i] = static_cast<float>(lp.process(v) * pulse * env);
    }
    return s;
}

// Adds a note to what the buffer already holds, so notes may overlap, and drops whatever runs past
// its end. The start must not be negative: the cast would turn it into a huge index and end the
// note at once.
void beep(Samples& s, double at, double len, double f, double gain) {
    auto lp = Biquad::lowpass(3500, 0.7);
    double phase = 0;
    for (int i = 0; i < frames(len); ++i) {
        size_t k = static_cast<size_t>(frames(at) + i);
        if (k >= s.size()) break;
        double t = double(i) / kRate;
        phase += f / kRate;
        double env = std::min(1.0, t / 0.003) * std::min(1.0, (len - t) / 0.02);
        s[k] += static_cast<float>(gain * env * lp.process(0.6 * square(phase, f / kRate) + 0.4 * sine(phase)));
    }
}

Samples startSignal() {
    Samples s(frames(1.0));
    beep(s, 0.0, 0.13, 660, 0.6);
    beep(s, 0.25, 0.13, 660, 0.6);
    beep(s, 0.5, 0.45, 1320, 0.7);
    return s;
}

// A brassy note: saw through a filter that opens with the attack.
void brass(Samples& s, double at, double len, double f, double gain) {
    auto lp = Biquad::lowpass(800, 0.9);
    double p1 = 0, p2 = 0;
    // The extra 0.25 s leaves room for the release, which falls with a time constant of 70 ms and
    // is down to about 2% of full level by then.
    for (int i = 0; i < frames(len + 0.25); ++i) {
        size_t k = static_cast<size_t>(frames(at) + i);
        if (k >= s.size()) break;
        double t = double(i) / kRate;
        double env = t < len ? std::min(1.0, t / 0.01) * (0.8 + 0.2 * std::exp(-t * 6)) : 0.8 * std::exp(-(t - len) / 0.07);
        // The cut-off follows the loudness, so the note gets brighter as it swells: 900 Hz at
        // silence, 2980 Hz at the held level of 0.8 and 3500 Hz at full level.
        lp.retune(900 + 2600 * std::min(1.0, env));
        p1 += f / kRate;
        // The second saw is 0.3% sharp, which beats slowly against the first, about 1.6 times a
        // second at 523.25 Hz, and thickens the tone.
        p2 += f * 1.003 / kRate;
        double v = saw(p1, f / kRate) + saw(p2, f / kRate);
        s[k] += static_cast<float>(gain * env * lp.process(v));
    }
}

Samples fanfare() {
    Samples s(frames(1.9));
    const double c5 = 523.25, e5 = 659.25, g5 = 783.99, c6 = 1046.5;
    brass(s, 0.0, 0.12, c5, 0.5);
    brass(s, 0.14, 0.12, e5, 0.5);
    brass(s, 0.28, 0.12, g5, 0.5);
    // The last three notes start together as a chord with the top note loudest. They end at 0.42 +
    // 0.9 + 0.25 = 1.57 s, within the 1.9 s buffer.
    brass(s, 0.42, 0.9, c6, 0.5);
    brass(s, 0.42, 0.9, g5, 0.3);
    brass(s, 0.42, 0.9, e5, 0.3);
    fadeOut(s, 0.05);
    return s;
}

Samples explosion() {
    Samples s(frames(1.6));
    Rng rng(3);
    auto lp = Biquad::lowpass(3000, 0.8);
    auto lp2 = Biquad::lowpass(3000, 0.8);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // The noise darkens as it dies: the cut-off starts at 4000 Hz, is near 1600 Hz after 0.25
        // s and settles towards 200 Hz. Both stages need the same value on each frame to act as
        // one steeper filter.
        double cut = 200 + 3800 * std::exp(-t * 4);
        lp.retune(cut);
        lp2.retune(cut);
        double noise = lp2.process(lp.process(rng.signedUnit()));
        // The pitch heard is the slope of the phase, 55 * (1 - 0.6 * t), so the boom sinks from 55
        // Hz to 22 Hz after one second.
        double boom = sine(55 * t * (1 - 0.3 * t)) * ad(t, 0.003, 0.35);
        s[i] = static_cast<float>(noise * 2.0 * ad(t, 0.002, 0.45) + boom * 0.9);
    }
    fadeOut(s, 0.1);
    return s;
}

Samples platformThud() {
    Samples s(frames(0.32));
    Rng rng(4);
    auto lp = Biquad::lowpass(1800, 0.7);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double f = 90 + 110 * std::exp(-t * 30);
        phase += f / kRate;
        s[i] = static_cast<float>(sine(phase) * ad(t, 0.001, 0.09) + 0.4 * lp.process(rng.signedUnit()) * ad(t, 0.0005, 0.01));
    }
    fadeOut(s, 0.03);
    return s;
}

// One second of engine hum. Every partial and modulation is a whole number
// of hertz and the noise is filtered as a periodic signal, so the end joins
// the start without a seam.
Samples motor() {
    const int n = kRate;
    Samples s(n);
    Rng rng(5);
    std::vector<double> noise(n);
    for (double& v : noise) v = rng.signedUnit();
    auto lp = Biquad::lowpass(500, 0.9);
    std::vector<double> filtered(n);
    // The filter runs over the same noise three times without a reset, and the last pass is kept.
    // By then its start-up transient has died away, so the first output follows on from the last.
    // A single pass would start from silence and leave a seam.
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < n; ++i) filtered[i] = lp.process(noise[i]);
    const double partials[][2] = {{55, 1.0}, {110, 0.7}, {165, 0.45}, {220, 0.3}, {275, 0.18}, {330, 0.12}, {440, 0.06}};
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double v = 0;
        int k = 0;
        // k restarts at 0 on each frame, which gives each partial a constant phase offset and
        // keeps their peaks from piling up at t = 0.
        for (auto& p : partials) v += p[1] * std::sin(2 * M_PI * p[0] * t + k++ * 1.3);
        double am = 1 + 0.25 * std::sin(2 * M_PI * 27 * t) + 0.1 * std::sin(2 * M_PI * 4 * t);
        s[i] = static_cast<float>(v * am + filtered[i] * 1.2);
    }
    return s;
}

// A plain function pointer is enough, since the lambdas in the table capture nothing; they only
// fix the arguments of squeal.
struct Effect {
    const char* file;
    Samples (*make)();
};

// The position in this table sets the serial number, from 7001 for the first entry to 7011 for the
// last, so an entry inserted in the middle shifts those after it.
const Effect kEffects[] = {
    {"PX-KT-STecla.ogg", click},
    {"PX-KT-SClaxon.ogg", horn},
    {"PX-KT-SCaida.ogg", fall},
    {"PX-KT-SFrenazo.ogg", [] { return squeal(0.7, 2600, 1900, 6, 6); }},
    {"PX-KT-SAcelera.ogg", accelerate},
    {"PX-KT-SStart.ogg", startSignal},
    {"PX-KT-SMeta.ogg", fanfare},
    {"PX-KT-SDerrape.ogg", [] { return squeal(0.5, 1300, 1050, 3, 7); }},
    {"PX-KT-SExplosion.ogg", explosion},
    {"PX-KT-SPlataforma.ogg", platformThud},
    {"PX-KT-SMotor.ogg", motor},
};

// Every effect's RMS level over its whole length, and the ceiling no sample
// passes (2.5 dB below full scale: room for the encoder's overshoot).
constexpr double kEffectDb = -16.0;
constexpr double kCeiling = 0.75;

std::string bakeEffect(const Effect& e, int serial) {
    Samples s = e.make();
    // Levelling comes after the synthesis, so the gains inside an effect set only the balance of
    // its parts, not its final loudness.
    level(s, kEffectDb, kCeiling);
    return audio::oggVorbis(s, 0.5f, serial);
}
}  // namespace

void addSoundJobs(Jobs& jobs) {
    int serial = 7001;
    for (const Effect& e : kEffects) {
        // The reference to e stays valid when the job runs later, because the table has static
        // storage. The serial is a loop variable that changes, so it is copied.
        jobs.push_back({e.file, [&e, serial](AssetSink& s) { s.put(e.file, bakeEffect(e, serial)); }});
        ++serial;
    }
}
