#pragma once

// The largest drawing surface the game takes, from a flag, a replay or the
// phone's host: what the largest displays show (8K), well inside what the
// renderer can allocate. Beyond it a software surface alone would take
// gigabytes.
class SurfaceSize {
public:
    static constexpr long long kMinSide = 64;
    static constexpr long long kMaxSide = 8192;
    static constexpr long long kMaxArea = 7680LL * 4320LL;
    // The rule in words, for messages.
    static constexpr const char* kRule = "64 to 8192 a side and at most 7680x4320 in all";

    static bool fits(long long width, long long height) {
        return width >= kMinSide && width <= kMaxSide && height >= kMinSide &&
               height <= kMaxSide && width * height <= kMaxArea;
    }
};
