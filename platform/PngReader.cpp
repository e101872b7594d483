/*
 * Decodes 8-bit RGB and RGBA PNG files held in memory into rows of four-byte pixels. read first
 * checks the header by hand, so unsuitable or oversized images are turned away before libpng is
 * set up. libpng then pulls its input through readFromMemory and reports faults through onError,
 * which jumps back into readInfo or readRows; these turn the jump into a false return. That way
 * read itself is never jumped over, and its vectors and the libpng structures are released on the
 * normal path.
 */
#include "platform/PngReader.h"

#include "platform/ImageLimit.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

struct Source {
    const std::string* bytes;
    std::size_t at;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // at never passes the size, so the subtraction can't wrap; comparing at + count instead could
    // overflow.
    if (source->bytes->size() - source->at < count) {
        png_error(png, "the file ends too soon");
    }
    std::memcpy(out, source->bytes->data() + source->at, count);
    source->at += count;
}

// libpng requires that an error handler doesn't return. The message goes first into the error
// string read was given, since nothing after the jump runs.
void onError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Warnings (an odd ancillary chunk, say) change nothing in the pixels.
void onWarning(png_structp, png_const_charp) {}

std::uint32_t bigEndian32(const unsigned char* p) {
    // The casts come before the shifts because a byte of 0x80 or more shifted by 24 would overflow
    // a signed int. Bytes 0, 0, 2, 128 give 640.
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// libpng reports a fault by jumping back to the last setjmp: each step that
// may fail sets its own in a frame that is still live when libpng jumps,
// and no C++ object changes between the setjmp and the jump.
bool readInfo(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    return true;
}

bool readRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    // Puts the conversions chosen in read into effect; they have to be set before this call.
    png_read_update_info(png, info);
    // Like SDL_image, what follows the image data is not read: a damaged
    // end of the file does not matter.
    png_read_image(png, rows);
    return true;
}

}  // namespace

bool PngReader::header(const std::string& bytes, PngHeader& header) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes hold the signature (8) and the whole first chunk: length (4), name (4), data (13)
    // and checksum (4). So the name is at 12, the width at 16 and the height at 20, and the reads
    // below stay inside the bytes.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), signature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    const auto* ihdr = reinterpret_cast<const unsigned char*>(bytes.data()) + 16;
    const std::uint32_t width = bigEndian32(ihdr);
    const std::uint32_t height = bigEndian32(ihdr + 4);
    // Larger values would not fit the int fields they are stored in.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        return false;
    }
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.bitDepth = ihdr[8];
    header.colourType = ihdr[9];
    return true;
}

bool PngReader::handles(const PngHeader& header) {
    return header.bitDepth == 8 &&
           (header.colourType == PNG_COLOR_TYPE_RGB || header.colourType == PNG_COLOR_TYPE_RGBA) &&
           header.width <= ImageLimit::MAX_SIDE && header.height <= ImageLimit::MAX_SIDE;
}

PngReader::Result PngReader::read(const std::string& bytes, std::vector<std::uint8_t>& pixels,
                                  int& width, int& height, bool& alpha, std::string& error) {
    PngHeader said;
    if (!header(bytes, said) || !handles(said)) {
        return Result::NotHandled;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (png == nullptr) {
        error = "out of memory";
        return Result::Damaged;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return Result::Damaged;
    }
    Source source{&bytes, 0};
    png_set_read_fn(png, &source, readFromMemory);
    Result result = Result::Damaged;
    if (readInfo(png, info)) {
        png_uint_32 w = 0;
        png_uint_32 h = 0;
        int depth = 0;
        int colour = 0;
        int interlace = 0;
        png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
        // Asked again of libpng because a tRNS chunk comes after the header and is only known once
        // readInfo has run.
        if (depth != 8 || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGBA) ||
            static_cast<int>(w) != said.width || static_cast<int>(h) != said.height ||
            png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
            result = Result::NotHandled;  // a colour key: SDL_image's way
        } else {
            alpha = colour == PNG_COLOR_TYPE_RGBA;
            // RGB becomes B, G, R, 0, while RGBA keeps its order in the file, as the two texture
            // formats need.
            if (!alpha) {
                png_set_bgr(png);
                png_set_filler(png, 0, PNG_FILLER_AFTER);
            }
            // Makes libpng merge the passes of an interlaced image into full rows.
            png_set_interlace_handling(png);
            // Computed in size_t; handles caps both sides at 8192, so the buffer is at most 8192 *
            // 4 * 8192 = 268435456 bytes.
            const std::size_t pitch = static_cast<std::size_t>(w) * 4;
            pixels.assign(pitch * h, 0);
            std::vector<png_bytep> rows(h);
            for (png_uint_32 y = 0; y < h; ++y) {
                rows[y] = pixels.data() + pitch * y;
            }
            if (readRows(png, info, rows.data())) {
                width = static_cast<int>(w);
                height = static_cast<int>(h);
                result = Result::Decoded;
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    // A fault halfway leaves some rows filled; they are dropped so no partial picture gets out.
    if (result != Result::Decoded) {
        pixels.clear();
    }
    return result;
}
