/*
 * Checks how actualizarCrono turns a time into the text and the milliseconds of a Crono. A nonzero
 * tiempo is used as it is; with zero the time comes from the two clock readings. The text stays
 * between 00:00.00 and 999:59.99, while the milliseconds keep the unlimited value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "CoreWorld.h"
#include "core/Configuracion.h"

namespace {

struct CronoCase {
    const char* what;
    // A float would be too coarse here: after 30 days of uptime its steps are 262144 microseconds,
    // over a quarter of a second.
    double inicio, actual;  // clock readings, microseconds
    float tiempo;
    const char* texto;
    float milisegundos;
};

const float kInf = std::numeric_limits<float>::infinity();

// The race clock row gives 14345678 - 2000000 = 12345678 microseconds, so 12345.678 ms. The text
// cuts this to 12.34 and does not round.
const CronoCase kCases[] = {
    {"clock at its start", 0, 0, 0, "00:00.00", 0},
    {"equal clock readings", 5e6f, 5e6f, 0, "00:00.00", 0},
    {"stored time", 0, 0, 83456, "01:23.45", 83456},
    {"just under a second", 0, 0, 999, "00:00.99", 999},
    {"fraction under a second", 0, 0, 999.5f, "00:00.99", 999.5f},
    {"one second", 0, 0, 1000, "00:01.00", 1000},
    {"just under a minute", 0, 0, 59999, "00:59.99", 59999},
    {"one minute", 0, 0, 60000, "01:00.00", 60000},
    {"race clock, hundredths truncated", 2000000, 14345678, 0, "00:12.34", 12345.678f},
    {"clock readings ignored with a time", 2000000, 14345678, 500, "00:00.50", 500},
    {"race clock after 30 days of uptime", 2592000000000.0, 2592012345678.0, 0, "00:12.34",
     12345.678f},
    {"five minutes", 0, 0, 300000, "05:00.00", 300000},
    {"100 minutes", 0, 0, 6000000, "100:00.00", 6000000},
    {"last float under 1000 minutes", 0, 0, 59999996, "999:59.99", 59999996},
    {"1000 minutes shows the largest text", 0, 0, 60000000, "999:59.99", 60000000},
    {"huge time", 0, 0, 1e30f, "999:59.99", 1e30f},
    {"largest float", 0, 0, std::numeric_limits<float>::max(), "999:59.99",
     std::numeric_limits<float>::max()},
    {"infinite time", 0, 0, kInf, "999:59.99", kInf},
    {"huge clock difference", -3e38, 3e38, 0, "999:59.99", 6e35f},
    {"infinite clock difference", -1e308, 1e308, 0, "999:59.99", kInf},
    {"negative time", 0, 0, -5000, "00:00.00", -5000},
    {"clock going backwards", 3000000, 1000000, 0, "00:00.00", -2000},
    {"hugely negative time", 0, 0, -1e30f, "00:00.00", -1e30f},
};

// Members are built in this order and destroyed in reverse, so the folder and the world outlive
// the Configuracion that uses them.
class CronoTest : public ::testing::Test {
protected:
    TempFolder folder;
    CoreWorld world{folder.path()};
    Configuracion configuracion;
};

TEST_F(CronoTest, TextAndMillisecondsForEveryCase) {
    for (const CronoCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const Crono crono = configuracion.actualizarCrono(c.inicio, c.actual, c.tiempo);
        // The terminator must lie inside the array before the string comparison may read it, hence
        // the ASSERT.
        ASSERT_NE(std::memchr(crono.texto, '\0', sizeof crono.texto), nullptr);
        EXPECT_STREQ(crono.texto, c.texto);
        EXPECT_EQ(crono.milisegundos, c.milisegundos);
    }
}

TEST_F(CronoTest, RaceClockConvertsThroughDouble) {
    // (actual - inicio) * 1000.0 / 1000000.0 in double, then narrowed.
    const double inicio = 1234567.0, actual = 7654321.5;
    const float esperado = static_cast<float>((actual - inicio) * 1000.0 / 1000000.0);
    EXPECT_EQ(configuracion.actualizarCrono(inicio, actual, 0).milisegundos, esperado);
}

TEST_F(CronoTest, UndefinedTimeShowsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both readings are equal and would give 0 ms, so a NaN result shows that the clock did not
    // replace the undefined time.
    const Crono crono = configuracion.actualizarCrono(0, 0, nan);
    EXPECT_STREQ(crono.texto, "00:00.00");
    EXPECT_TRUE(std::isnan(crono.milisegundos));
}

}  // namespace
