/*
 * Writes one PNG per call, using the caller's row callback to supply pixels. The file is opened
 * first, then libpng's structs are made, then header, optional extra chunks, rows and end marker
 * go out in that order. A libpng error jumps back to the cleanup branch.
 */
#include "tests/support/PngWrite.h"

#include <cstdio>

namespace {

int channelsOf(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGBA:
            return 4;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        default:
            return 1;  // grey, palette
    }
}

}  // namespace

bool writePng(const std::string& path, int width, int height, int colourType, int bitDepth,
              const std::function<void(int, std::vector<png_byte>&)>& row,
              const std::function<void(png_structp, png_infop)>& before) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // With no handlers given, libpng reports errors by jumping here. info is tested first, so
    // png_jmpbuf never sees a null png.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (before) {
        before(png, info);
    }
    png_write_info(png, info);
    // Depths under 8 get a whole byte per channel: a 10-pixel palette row at 4 bits has 10 bytes,
    // of which libpng reads 5.
    std::vector<png_byte> bytes(static_cast<std::size_t>(width) * channelsOf(colourType) *
                                (bitDepth / 8 > 0 ? bitDepth / 8 : 1));
    for (int y = 0; y < height; ++y) {
        row(y, bytes);
        png_write_row(png, bytes.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the disk until the close, so its result decides.
    return std::fclose(out) == 0;
}
