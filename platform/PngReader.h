#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a PNG file says of itself in its first chunk.
struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;  // 2: RGB, 6: RGBA (the PNG's own numbers)
};

// Decodes the PNG images the baker makes (8 bits a channel, RGB or RGBA,
// no transparent colour) straight into the 32-bit pixels a texture keeps,
// with libpng alone: no SDL call, so it may run on any thread. The pixels
// are the very bytes SDL_image's surface converted to the texture's format
// would hold:
//   RGB   SDL_PIXELFORMAT_RGB888   (bytes B, G, R, 0)
//   RGBA  SDL_PIXELFORMAT_ABGR8888 (bytes R, G, B, A)
// Any other kind of image, and one larger than ImageLimit allows, is left
// to SDL_image (NotHandled), which its loaders check against that limit.
class PngReader {
public:
    enum class Result { Decoded, Damaged, NotHandled };

    // False when the bytes do not start like a PNG file.
    static bool header(const std::string& bytes, PngHeader& header);
    // Whether read can decode an image of this kind (a transparent colour
    // is only found while reading).
    static bool handles(const PngHeader& header);

    // pixels: height rows of width * 4 bytes. alpha: the image has an alpha
    // channel (RGBA). error: what libpng found wrong, when Damaged.
    static Result read(const std::string& bytes, std::vector<std::uint8_t>& pixels, int& width,
                       int& height, bool& alpha, std::string& error);
};
