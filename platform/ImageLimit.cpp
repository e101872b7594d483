/*
 * Decides from a PNG's header alone whether a picture is small enough to decode. A renderer gets
 * its side limit from sideFor and passes it to fits, which checks both sides against it.
 */
#include "platform/ImageLimit.h"

#include <algorithm>

#include "platform/PngReader.h"

int ImageLimit::sideFor(int maxTextureSide) {
    // 4096 stays 4096, 16384 is cut to 8192, and 0 gives 8192.
    return maxTextureSide > 0 ? std::min(maxTextureSide, MAX_SIDE) : MAX_SIDE;
}

bool ImageLimit::fits(const std::string& bytes, int maxSide, PngHeader& header, std::string& why) {
    if (!PngReader::header(bytes, header)) {
        why = "not a PNG image";
        return false;
    }
    if (header.width <= maxSide && header.height <= maxSide) {
        return true;
    }
    why = "an image of " + std::to_string(header.width) + " x " + std::to_string(header.height) +
          " pixels, larger than the " + std::to_string(maxSide) + " x " + std::to_string(maxSide) +
          " the renderer can hold";
    return false;
}
