// Every effect decodes with SDL_mixer and sounds at once; the effects share
// one loudness, never clip, and the tyre noises carry no hiss; the engine
// sound loops without a seam; the music is a long piece that loops
// without a seam.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tests/assets/AssetList.h"

namespace {
class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // decoding needs an opened device, not a sound card
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_AUDIO);
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        open_ = Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (open_) Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static bool open_;
};
bool SoundFiles::open_ = false;

// Decoded samples of a chunk (16-bit mono, as the device was opened).
const Sint16* samples(const Mix_Chunk* c, size_t& count) {
    count = c->alen / 2;
    return reinterpret_cast<const Sint16*>(c->abuf);
}

// A decoded effect as samples in -1..1; empty when it does not decode.
std::vector<double> decode(const std::string& name) {
    std::vector<double> out;
    Mix_Chunk* chunk = Mix_LoadWAV(assets::path(name).c_str());
    if (chunk == nullptr) return out;
    size_t n = 0;
    const Sint16* s = samples(chunk, n);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(s[i] / 32768.0);
    Mix_FreeChunk(chunk);
    return out;
}

double db(double power) { return 10 * std::log10(std::max(power, 1e-30)); }

// Mean power of s[from, to).
double power(const std::vector<double>& s, size_t from, size_t to) {
    to = std::min(to, s.size());
    if (from >= to) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return sum / double(to - from);
}

// Power of the loudest window of `width` frames (hop of a quarter window).
double loudestWindow(const std::vector<double>& s, size_t width) {
    double best = 0;
    for (size_t i = 0; i + width <= s.size(); i += width / 4) best = std::max(best, power(s, i, i + width));
    return best;
}

// What is left of s above `hz`: two cascaded second-order high-pass
// sections (24 dB an octave below the corner).
std::vector<double> above(const std::vector<double>& s, double hz) {
    const double w = 2 * M_PI * hz / 44100, alpha = std::sin(w) / (2 * 0.7071), cw = std::cos(w);
    const double a0 = 1 + alpha, b0 = (1 + cw) / 2 / a0, b1 = -(1 + cw) / a0, a1 = -2 * cw / a0,
                 a2 = (1 - alpha) / a0;
    std::vector<double> out = s;
    for (int pass = 0; pass < 2; ++pass) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : out) {
            double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = y;
            v = y;
        }
    }
    return out;
}
}  // namespace

TEST_F(SoundFiles, EffectsDecodeAndAreHeardFromTheirFirst20ms) {
    ASSERT_TRUE(open_) << Mix_GetError();
    for (const std::string& name : assets::effects()) {
        Mix_Chunk* chunk = Mix_LoadWAV(assets::path(name).c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        size_t n = 0;
        const Sint16* s = samples(chunk, n);
        EXPECT_GT(n, 44100u * 3 / 100) << name << " is shorter than 30 ms";
        int loudest = 0;
        for (size_t i = 0; i < std::min<size_t>(n, 882); ++i) loudest = std::max(loudest, std::abs(int(s[i])));
        EXPECT_GT(loudest, 1000) << name << " is silent in its first 20 ms";
        Mix_FreeChunk(chunk);
    }
}

// Loudness is the RMS level over the whole file, as sox reports it.
TEST_F(SoundFiles, EffectsShareOneLoudnessAndNeverClip) {
    ASSERT_TRUE(open_) << Mix_GetError();
    double quietest = 0, loudest = -300;
    std::ostringstream levels;
    for (const std::string& name : assets::effects()) {
        std::vector<double> s = decode(name);
        ASSERT_FALSE(s.empty()) << name << ": " << Mix_GetError();
        double rms = db(power(s, 0, s.size()));
        double peak = 0;
        for (double v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.97) << name << " reaches full scale";
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
        levels << " " << name << " " << rms << " dB;";
    }
    EXPECT_LE(loudest - quietest, 3.0) << "RMS levels:" << levels.str();
}

// Skid and brake are noise: no hiss above 8 kHz, a bite rather than a step
// at the start, and a tail that lets go rather than stops.
TEST_F(SoundFiles, TyreNoisesAreBandLimitedAndShaped) {
    ASSERT_TRUE(open_) << Mix_GetError();
    const size_t ms = 44100 / 1000;
    for (const char* name : {"PX-KT-SDerrape.ogg", "PX-KT-SFrenazo.ogg"}) {
        std::vector<double> s = decode(name);
        ASSERT_GT(s.size(), 200 * ms) << name;
        double whole = db(power(s, 0, s.size()));
        std::vector<double> hiss = above(s, 8000);
        EXPECT_LT(db(power(hiss, 0, hiss.size())), whole - 30) << name << " hisses above 8 kHz";
        double body = db(loudestWindow(s, 50 * ms));
        EXPECT_LT(db(power(s, 0, 5 * ms)), body - 6) << name << " starts at full strength";
        EXPECT_LT(db(power(s, s.size() - 50 * ms, s.size())), body - 20) << name << " stops dead";
    }
}

TEST_F(SoundFiles, EngineSoundLoopsWithoutASeam) {
    ASSERT_TRUE(open_) << Mix_GetError();
    Mix_Chunk* chunk = Mix_LoadWAV(assets::path("PX-KT-SMotor.ogg").c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    size_t n = 0;
    const Sint16* s = samples(chunk, n);
    ASSERT_GT(n, 1000u);
    int biggestStep = 0;
    for (size_t i = 1; i < n; ++i) biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
    int seam = std::abs(s[0] - s[n - 1]);
    EXPECT_LE(seam, biggestStep) << "the loop jumps where it wraps";
    Mix_FreeChunk(chunk);
}

TEST_F(SoundFiles, MusicIsALongMp3) {
    ASSERT_TRUE(open_) << Mix_GetError();
    Mix_Music* music = Mix_LoadMUS(assets::path(assets::kMusic).c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
    EXPECT_GE(Mix_MusicDuration(music), 90.0);
    Mix_FreeMusic(music);
}

// The decoder trims the encoder's delay and padding, so the piece is a
// whole number of two-second bars, and its end runs into its start.
TEST_F(SoundFiles, MusicLoopsWithoutASeam) {
    ASSERT_TRUE(open_) << Mix_GetError();
    std::vector<double> s = decode(assets::kMusic);
    ASSERT_GT(s.size(), 44100u * 90) << Mix_GetError();
    EXPECT_EQ(s.size() % (2 * 44100), 0u) << s.size() << " frames: a gap or a cut at the loop";
    double biggestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s[0] - s.back()), biggestStep) << "the loop jumps where it wraps";
    double whole = db(power(s, 0, s.size()));
    EXPECT_GT(db(power(s, 0, 22050)), whole - 10) << "the loop starts out of silence";
    EXPECT_GT(db(power(s, s.size() - 22050, s.size())), whole - 10) << "the loop ends in silence";
}

// Shifted by any whole number of bars up to half its length, the piece
// differs from itself: it is not a short pattern played over and over.
TEST_F(SoundFiles, MusicDoesNotRepeatAShortPattern) {
    ASSERT_TRUE(open_) << Mix_GetError();
    std::vector<double> s = decode(assets::kMusic);
    ASSERT_GT(s.size(), 44100u * 90) << Mix_GetError();
    const size_t bar = 2 * 44100, n = s.size();
    const double energy = power(s, 0, n);
    for (size_t lag = bar; lag <= n / 2; lag += bar) {
        double diff = 0;
        for (size_t i = 0; i < n; ++i) {
            double d = s[i] - s[(i + lag) % n];
            diff += d * d;
        }
        EXPECT_GT(diff / n, 0.25 * energy) << "the music repeats itself after " << lag / bar << " bars";
    }
}
