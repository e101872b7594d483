#pragma once

#include <cstdint>

// A small seeded generator whose sequence is the same on every machine and
// standard library (the standard distributions are not).
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}

    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next()) / 16777216.0; }
    // Uniform in [from, to).
    double between(double from, double to) { return from + (to - from) * unit(); }
    // Uniform among 0 .. count - 1.
    int below(int count) { return static_cast<int>(next() % static_cast<std::uint32_t>(count)); }

private:
    std::uint32_t state_;
};
