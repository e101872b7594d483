// Images are decoded off the game's thread by our own PNG reader, and the
// textures made from its pixels must be the very ones SDL_image and
// SDL_CreateTextureFromSurface made before.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/ImageDecodeQueue.h"
#include "platform/PngReader.h"
#include "platform/sdl/SdlImageFormat.h"
#include "tests/support/PngWrite.h"
#include "tests/support/TempFolder.h"

namespace {

// Compares PngReader with SDL_image byte for byte, and runs ImageDecodeQueue with and without
// worker threads. PngReader::read takes a file's bytes and not its path, so readAll loads them
// first; writePng makes small samples of several kinds, and sdlImagePixels gives the reference
// picture. The reader's result tells three cases apart: decoded, a kind left to SDL_image, and
// damaged data. The tests that read TOLVO_ASSET_DIR need the game's images there.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A small PNG of any kind, written with libpng: a ramp of values.
void writePng(const std::string& path, int colourType, int bitDepth, bool transparentColour) {
    // The leading :: picks the shared helper; without it the name would find this function, which
    // hides the other.
    const bool written = ::writePng(
        path, 8, 4, colourType, bitDepth,
        [colourType](int y, std::vector<png_byte>& row) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                // Palette samples must stay below 4, the number of colours set below. Elsewhere
                // the cast keeps the low byte: i = 16 in row 0 gives 256, stored as 0.
                row[i] = static_cast<png_byte>(colourType == PNG_COLOR_TYPE_PALETTE ? (i + y) % 4
                                                                                     : (i * 16 + y));
            }
        },
        [colourType, transparentColour](png_structp png, png_infop info) {
            png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
            if (colourType == PNG_COLOR_TYPE_PALETTE) {
                png_set_PLTE(png, info, palette, 4);
            }
            if (transparentColour) {
                png_color_16 key{};
                // key{} leaves green and blue at 0, so the transparent colour is (16, 0, 0). No
                // pixel of the RGB ramp has it, since each byte is 16 above the one before (modulo
                // 256); the tRNS chunk alone makes the file NotHandled.
                key.red = 16;
                png_set_tRNS(png, info, nullptr, 0, &key);
            }
        });
    ASSERT_TRUE(written) << path;
}

// What SDL_image's surface becomes in the texture's format.
SDL_Surface* sdlImagePixels(const std::string& path, Uint32 format) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return nullptr;
    }
    // A failed conversion also returns null, and the loaded surface is freed either way; the
    // caller frees the result.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, format, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

TEST(PngReader, EveryBakedImageDecodesToSdlImagesPixels) {
    int images = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TOLVO_ASSET_DIR)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        std::vector<std::uint8_t> pixels;
        int w = 0;
        int h = 0;
        bool alpha = false;
        std::string error;
        ASSERT_EQ(PngReader::read(readAll(path), pixels, w, h, alpha, error),
                  PngReader::Result::Decoded)
            << error;
        // Both formats take 4 bytes a pixel: RGB888 in SDL has an unused byte in place of alpha.
        // It is compared too, so PngReader has to fill it as SDL's conversion does.
        SDL_Surface* expected =
            sdlImagePixels(path, alpha ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(expected, nullptr);
        ASSERT_EQ(w, expected->w);
        ASSERT_EQ(h, expected->h);
        for (int y = 0; y < h; ++y) {
            // SDL may pad its rows, so they are found by pitch, while PngReader's follow each
            // other at w * 4 bytes.
            const auto* want = static_cast<const std::uint8_t*>(expected->pixels) +
                               static_cast<std::size_t>(y) * expected->pitch;
            ASSERT_EQ(std::memcmp(pixels.data() + static_cast<std::size_t>(y) * w * 4, want,
                                  static_cast<std::size_t>(w) * 4),
                      0)
                << "row " << y;
        }
        SDL_FreeSurface(expected);
        ++images;
    }
    // Fails if the folder held few or no PNGs, when the loop would have compared next to nothing.
    EXPECT_GT(images, 50);
}

TEST(PngReader, OtherKindsAreLeftToSdlImageAndDamageIsReported) {
    TempFolder folder("tolvo-png");
    const struct {
        const char* name;
        int colourType;
        int bitDepth;
        bool transparentColour;
        PngReader::Result result;
    } cases[] = {
        {"rgb.png", PNG_COLOR_TYPE_RGB, 8, false, PngReader::Result::Decoded},
        {"rgba.png", PNG_COLOR_TYPE_RGBA, 8, false, PngReader::Result::Decoded},
        {"keyed.png", PNG_COLOR_TYPE_RGB, 8, true, PngReader::Result::NotHandled},
        {"palette.png", PNG_COLOR_TYPE_PALETTE, 8, false, PngReader::Result::NotHandled},
        {"grey.png", PNG_COLOR_TYPE_GRAY, 8, false, PngReader::Result::NotHandled},
        {"deep.png", PNG_COLOR_TYPE_RGB, 16, false, PngReader::Result::NotHandled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        writePng(path, c.colourType, c.bitDepth, c.transparentColour);
        std::vector<std::uint8_t> pixels;
        int w = 0;
        int h = 0;
        bool alpha = false;
        std::string error;
        const std::string bytes = readAll(path);
        EXPECT_EQ(PngReader::read(bytes, pixels, w, h, alpha, error), c.result) << error;
        // Cut in the image data: a decodable kind is damaged, with a reason.
        std::vector<std::uint8_t> none;
        if (c.result == PngReader::Result::Decoded) {
            // A PNG ends with the 12-byte IEND chunk, so 30 bytes take that and 18 more, the
            // checksum and the tail of the image data.
            EXPECT_EQ(PngReader::read(bytes.substr(0, bytes.size() - 30), none, w, h, alpha, error),
                      PngReader::Result::Damaged);
            EXPECT_FALSE(error.empty());
            // A damaged file must not leave part of a picture in the output.
            EXPECT_TRUE(none.empty());
        }
    }
    PngHeader header;
    // This text is 45 characters long, so its signature and not its length gets it refused; the
    // next has the right signature but ends inside the 25-byte IHDR chunk.
    EXPECT_FALSE(PngReader::header("GIF89a and more than thirty-three bytes of it", header));
    EXPECT_FALSE(PngReader::header(readAll(folder.file("rgb.png")).substr(0, 20), header));
}

// The formats PngReader decodes into are the ones SDL itself would pick, on
// the renderer the game draws with headless (and in a window here).
TEST(SdlImageFormat, SoftwareRendererTakesPngReaderPixelsAsSdlWould) {
    // No subsystem is started, as a software renderer draws into a plain surface and needs no
    // window.
    ASSERT_EQ(SDL_Init(0), 0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(SdlImageFormat::takesPngReaderPixels(renderer));
    for (const char* file : {"PX-KT-GIntro1.png", "PX-KT-BPlay.png"}) {
        SDL_Surface* image = IMG_Load((std::string(TOLVO_ASSET_DIR) + "/" + file).c_str());
        ASSERT_NE(image, nullptr);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
        Uint32 format = 0;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        EXPECT_EQ(format, SdlImageFormat::hasNoAlpha(image) ? SDL_PIXELFORMAT_RGB888
                                                           : SDL_PIXELFORMAT_ABGR8888)
            << file;
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(image);
    }
    // The renderer draws into target, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_Quit();
}

TEST(ImageDecodeQueue, JobsDecodeOnWorkersOrWhenWaitedForAndPrefetchesAreTakenOnce) {
    const std::string intro = readAll(std::string(TOLVO_ASSET_DIR) + "/PX-KT-GIntro1.png");
    // With 0 workers no thread takes the jobs, so wait() has to decode them itself.
    for (int workers : {0, 2}) {
        SCOPED_TRACE(workers);
        ImageDecodeQueue queue(workers);
        std::vector<std::shared_ptr<ImageDecodeQueue::Job>> jobs;
        for (int i = 0; i < 6; ++i) {
            jobs.push_back(queue.submit(intro));
        }
        queue.submit(intro);  // dropped at once: skipped, nothing waits on it
        for (const auto& job : jobs) {
            queue.wait(job);
            EXPECT_TRUE(queue.done(*job));
            EXPECT_EQ(job->result, PngReader::Result::Decoded);
            EXPECT_EQ(job->pixels, jobs[0]->pixels);
        }
    }
    {
        ImageDecodeQueue queue(2);
        const std::string path = std::string(TOLVO_ASSET_DIR) + "/PX-KT-GIntro2.png";
        queue.prefetch(path);
        queue.prefetch(std::string(TOLVO_ASSET_DIR) + "/PX-KT-Missing.png");
        EXPECT_EQ(queue.takePrefetched(std::string(TOLVO_ASSET_DIR) + "/PX-KT-Missing.png"),
                  nullptr);
        std::shared_ptr<ImageDecodeQueue::Job> job = queue.takePrefetched(path);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(queue.takePrefetched(path), nullptr);
        // Taking a job does not mean it is decoded yet; its result may be read only after wait().
        queue.wait(job);
        EXPECT_EQ(job->result, PngReader::Result::Decoded);
    }
    // Going with work still queued neither hangs nor decodes it all.
    std::vector<std::shared_ptr<ImageDecodeQueue::Job>> held;
    {
        ImageDecodeQueue queue(1);
        for (int i = 0; i < 20; ++i) {
            // Holding the jobs keeps them from being skipped as dropped, and lets finished be read
            // once the queue is gone.
            held.push_back(queue.submit(intro));
        }
    }
    EXPECT_FALSE(held.back()->finished);
}

}  // namespace
