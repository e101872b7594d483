#pragma once

#include <cstdint>

// The game's clock: microseconds since launch. It stands where the C
// library's clock() would be and has the same units. On a real run it is
// monotonic wall time; headless runs, tests and replays use a virtual clock
// that advances exactly one frame (16 667 us) per frame.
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
