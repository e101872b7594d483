/*
 * Writes a few tiny assets into a temporary folder before each test; start() then builds an engine
 * over that folder, so it must come after SetUp(), and TearDown() drops the engine while the
 * folder still exists.
 */
#include "tests/engine/EngineFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "platform/sdl/SdlPlatform.h"

namespace {

// The left part gets w / 2 columns and the right part the rest, so a width of 5 splits into 2 and
// 3. SDL_FillRect stores the colours as given, so they must already be packed for RGBA32.
void writeImage(const std::string& path, int w, int h, Uint32 leftColour, Uint32 rightColour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_Rect left{0, 0, w / 2, h};
    SDL_Rect right{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &left, leftColour);
    SDL_FillRect(s, &right, rightColour);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

}  // namespace

void EngineFixture::SetUp() {
    ASSERT_TRUE(folder_.ready());
    workDir_ = folder_.path();
    assetDir_ = workDir_ + "/assets";
    dataDir_ = workDir_ + "/data";
    std::filesystem::create_directories(assetDir_);
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    const Uint32 red = SDL_MapRGBA(format, 255, 0, 0, 255);
    const Uint32 green = SDL_MapRGBA(format, 0, 255, 0, 255);
    SDL_FreeFormat(format);
    writeImage(assetDir_ + "/red.png", 10, 10, red, red);
    writeImage(assetDir_ + "/split.png", 20, 10, red, green);
    std::FILE* f = std::fopen((assetDir_ + "/beep.ogg").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    fontPath_ = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

void EngineFixture::TearDown() {
    engine_.reset();
}

Engine& EngineFixture::start(EngineOptions options, bool window) {
    options.assetDir = assetDir_;
    if (options.dataDir.empty()) {
        options.dataDir = dataDir_;
    }
    // The new engine is built before the assignment destroys an old one, so a test that starts
    // twice calls stop() in between.
    engine_ = std::make_unique<Engine>(
        options, window ? SdlPlatform::window(options) : SdlPlatform::headless(options));
    return *engine_;
}

SDL_Surface* EngineFixture::loadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    return rgb;
}

EngineFixture::Rgb EngineFixture::pixel(SDL_Surface* surface, int x, int y) {
    // Relies on the three bytes per pixel that loadPng() converts to. Rows are pitch bytes apart,
    // which can be more than 3 * width; x and y are not checked.
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 3;
    return Rgb{p[0], p[1], p[2]};
}
