#pragma once

#include <string>

struct PngHeader;

// The largest picture any renderer of the game loads: no side longer than
// the renderer's textures can be, nor than 8192 pixels (256 MB of pixels at
// four bytes each). Every way of decoding an image asks first, from the
// size its PNG header says, before a single row is decoded: a small file
// may claim an enormous picture, and a decoder handed one (SDL_image's
// libpng loader) computes row offsets that overflow. Images other than PNG
// say no size before decoding, and are not loaded at all.
class ImageLimit {
public:
    static constexpr int MAX_SIDE = 8192;

    // The longest side for a renderer whose textures reach maxTextureSide
    // pixels (0 or less: the renderer does not say).
    static int sideFor(int maxTextureSide);
    // True when bytes start like a PNG whose size fits within maxSide; else
    // false with why saying what is wrong. header gets what the file says.
    static bool fits(const std::string& bytes, int maxSide, PngHeader& header, std::string& why);
};
