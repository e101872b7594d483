// Every effect decodes with SDL_mixer and sounds at once; the engine sound
// loops without a seam; the music is a loop of at least 30 seconds.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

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
}  // namespace

TEST_F(SoundFiles, EffectsDecodeAndStartWithin20ms) {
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
    EXPECT_GE(Mix_MusicDuration(music), 30.0);
    Mix_FreeMusic(music);
}
