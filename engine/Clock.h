#pragma once

#include <cstdint>

// The game's clock: microseconds since launch. It stands where the C
// library's clock() would be and has the same units. The engine sets it once
// a frame and it holds that reading until the next frame: in a window it is
// monotonic wall time read at the start of the frame; headless runs and
// tests advance it exactly one frame (16 667 us) per frame; replays give it
// the recorded readings.
class Clock {
public:
    // The current reading of the engine's clock, in microseconds.
    static std::int64_t now();

    // --- Engine side ---------------------------------------------------------
    static void useVirtual(bool isVirtual);
    static bool isVirtual();
    static void setVirtualMicros(std::int64_t micros);
    static void advanceVirtual(std::int64_t micros);
    static void resetRealStart();
};
