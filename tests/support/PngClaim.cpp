/*
 * Rewrites a PNG header to state another size and colour type, leaving the image data as it was
 * and recomputing the checksum so that the header still passes that check.
 */
#include "tests/support/PngClaim.h"

#include <cstdint>

namespace {

std::uint32_t crc32(const std::string& bytes, std::size_t from, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + count; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        // The subtraction gives an all-ones mask when the low bit is set and zero otherwise, which
        // avoids a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

}  // namespace

std::string pngClaiming(const std::string& png, int width, int height, int colourType) {
    std::string bytes = png;
    if (bytes.size() < 33) return bytes;
    // Signature (8), IHDR length and name (8), then width, height, depth,
    // colour type, ... and the checksum of name and data at 29.
    putBigEndian(bytes, 16, static_cast<std::uint32_t>(width));
    putBigEndian(bytes, 20, static_cast<std::uint32_t>(height));
    bytes[25] = static_cast<char>(colourType);
    // Those 17 bytes are the 4 of the name plus 13 of data, so this must follow the edits.
    putBigEndian(bytes, 29, crc32(bytes, 12, 17));
    return bytes;
}
