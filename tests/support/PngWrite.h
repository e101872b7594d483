#pragma once

#include <png.h>

#include <functional>
#include <string>
#include <vector>

// Writes a small PNG with libpng, of any kind libpng writes. row(y, bytes)
// fills row y (width * channels * bitDepth / 8 bytes); before(png, info),
// if given, adds chunks such as a palette or a transparent colour before
// the image data. False when the file cannot be written.
bool writePng(const std::string& path, int width, int height, int colourType, int bitDepth,
              const std::function<void(int, std::vector<png_byte>&)>& row,
              const std::function<void(png_structp, png_infop)>& before = {});
