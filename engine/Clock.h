#pragma once

#include <cstdint>

// The game's clock: microseconds of simulated time since launch. It stands
// where the C library's clock() would be and has the same units. The engine
// moves it on by exactly 16 667 us at every update, in every host (headless,
// the window, the phone, a replay), and it holds that reading until the
// next update. Real time only decides when updates run (see FrameLoop), so
// neither a stall nor the time in the background shows on it.
class Clock {
public:
    // The current reading of the engine's clock, in microseconds.
    static std::int64_t now();

    // --- Engine side (and tests that jump in time) ---------------------------
    static void setMicros(std::int64_t micros);
    static void advance(std::int64_t micros);
};
