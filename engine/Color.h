/*
 * Holds one colour in four bytes; the default is opaque white, and leaving out alpha means opaque.
 */
#pragma once

#include <cstdint>

// An RGBA colour, 0 to 255 per channel.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    Color() = default;
    Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}
};
