/*
 * Turns 8-bit colour channels into fractions of 1 at compile time and names the results, so
 * drawing code can share, blend or shade them without repeating numbers.
 */
#pragma once

// The warm palette shared by every image of the game.
struct Rgb {
    double r, g, b;
};

// Dividing by 255.0 keeps the fractions: rgb(255, 170, 60) gives about 1, 0.667 and 0.235. Values
// outside 0 to 255 are not clamped.
constexpr Rgb rgb(int r, int g, int b) { return Rgb{r / 255.0, g / 255.0, b / 255.0}; }

Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  // towards white
Rgb darker(Rgb c, double t);   // towards black

namespace pal {
constexpr Rgb cream = rgb(255, 244, 220);
constexpr Rgb paper = rgb(255, 233, 190);
constexpr Rgb sand = rgb(246, 211, 150);
constexpr Rgb orange = rgb(244, 140, 40);
constexpr Rgb tangerine = rgb(255, 170, 60);
constexpr Rgb gold = rgb(255, 200, 70);
constexpr Rgb coral = rgb(232, 85, 62);
constexpr Rgb berry = rgb(196, 52, 70);
constexpr Rgb brown = rgb(90, 52, 30);
constexpr Rgb cocoa = rgb(56, 36, 22);
constexpr Rgb ink = rgb(56, 56, 56);
constexpr Rgb teal = rgb(38, 160, 150);
constexpr Rgb leaf = rgb(96, 176, 64);
constexpr Rgb sky = rgb(120, 196, 240);
constexpr Rgb plum = rgb(120, 70, 150);
constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb black = rgb(0, 0, 0);
}  // namespace pal
