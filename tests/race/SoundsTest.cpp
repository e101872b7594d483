// The horn and the braking / speeding-up samples.

#include <cmath>

#include "engine/Sprite.h"
#include "tests/race/RaceFixture.h"

namespace {

const char* const kClaxon = "PX-KT-SClaxon.ogg";
const char* const kFrenazo = "PX-KT-SFrenazo.ogg";
const char* const kAcelera = "PX-KT-SAcelera.ogg";

using HornTest = RaceTest;

// Times are passed in microseconds straight to the sound method, with no frames run in between:
// sixty calls of 1000000 make the sixty seconds.
TEST_F(HornTest, SoundsEverySixtySecondsAndDropsTheExcess) {
    start(0, 0);
    TolvoScene* r = race();
    for (int i = 1; i <= 60; ++i) {
        r->controlarEfectosSonido(1000000.0f);
        ASSERT_EQ(timesPlayed(kClaxon), i == 60 ? 1 : 0) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(r->acumuladoClaxon, 0.0f);

    // One call of 61 seconds sounds the horn once and resets the count to 0; the extra second is
    // not carried into the next minute.
    r->controlarEfectosSonido(61000000.0f);
    EXPECT_EQ(timesPlayed(kClaxon), 2);
    EXPECT_FLOAT_EQ(r->acumuladoClaxon, 0.0f);
}

struct SampleCase {
    // Also used as the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* what;
    float before;  // velocidadAnterior
    float vx, vy;  // the coin's velocity at the sample
    const char* sound;
    bool accelerating;
    bool braking;
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const SampleCase& c) { return out << c.what; }

class SampleTest : public RaceTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleTest, ComparesWithThePreviousSample) {
    const SampleCase& c = GetParam();
    for (bool effects : {true, false}) {
        start(0, 0);
        config().sonidoActivo = effects;
        TolvoScene* r = race();
        r->velocidadAnterior = c.before;
        // Each indicator starts in the opposite state to the one expected, so the check fails if
        // the sample leaves either of them untouched.
        r->spriteAcelera->setVisible(!c.accelerating);
        r->spriteFreno->setVisible(!c.braking);
        r->cuerpoMoneda->SetLinearVelocity(b2Vec2(c.vx, c.vy));
        r->controlarEfectosSonido(200000.0f);

        // Only the horizontal speed is kept, without its sign: a velocity of -5 is stored as 5,
        // and a fall at -40 counts as 0.
        EXPECT_FLOAT_EQ(r->velocidadAnterior, std::fabs(c.vx));
        EXPECT_FLOAT_EQ(r->acumuladoMuestreo, 0.0f);
        // The indicators light with sound effects off too.
        EXPECT_EQ(r->spriteAcelera->isVisible(), c.accelerating);
        EXPECT_EQ(r->spriteFreno->isVisible(), c.braking);
        const std::vector<std::string> played = game().playedSounds();
        if (c.sound == nullptr || !effects) {
            EXPECT_TRUE(played.empty());
        } else {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0], c.sound);
        }
    }
}

// Both limits are strict. From 15 to 5 is a drop of 10 and brakes, but from 15 to 6 is exactly 9
// and does nothing; a rise of 12.5 sounds, one of exactly 12 does not.
INSTANTIATE_TEST_SUITE_P(
    Samples, SampleTest,
    ::testing::Values(SampleCase{"braking", 15, 5, 0, kFrenazo, false, true},
                      SampleCase{"braking_leftwards", 15, -5, 0, kFrenazo, false, true},
                      SampleCase{"drop_of_exactly_nine", 15, 6, 0, nullptr, false, false},
                      SampleCase{"speeding_up", 0, 12.5f, 0, kAcelera, true, false},
                      SampleCase{"rise_of_exactly_twelve", 0, -12, 0, nullptr, false, false},
                      SampleCase{"falling_straight_down", 0, 0, -40, nullptr, false, false}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.what); });

TEST_F(HornTest, SamplesOnlyOnceTwoTenthsAreCounted) {
    start(0, 0);
    TolvoScene* r = race();
    r->spriteFreno->setVisible(true);
    r->velocidadAnterior = 15.0f;
    r->controlarEfectosSonido(199999.0f);
    // No sample yet: the indicator keeps its state and nothing is measured.
    EXPECT_TRUE(r->spriteFreno->isVisible());
    EXPECT_FLOAT_EQ(r->velocidadAnterior, 15.0f);
    // The count carries over between calls: 199999 plus 1 reaches 200000, which is enough for a
    // sample. The speed then drops from 15 to 0, past the braking limit.
    r->controlarEfectosSonido(1.0f);
    EXPECT_FLOAT_EQ(r->velocidadAnterior, 0.0f);
    EXPECT_EQ(timesPlayed(kFrenazo), 1);
}

}  // namespace
