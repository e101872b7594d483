#pragma once

#include <string>

// A PNG file whose header claims another size (and colour type) than its
// pixels have, with a header checksum that holds: what a hostile or broken
// file can say before a decoder sees a single row. colourType as the PNG
// numbers it (2 RGB, 3 palette, 6 RGBA).
std::string pngClaiming(const std::string& png, int width, int height, int colourType);
