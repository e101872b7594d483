#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

// A PNG decoded by SDL_image (the game's own loader) into RGBA bytes.
class Image {
public:
    explicit Image(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded == nullptr) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Image() { SDL_FreeSurface(surface_); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // Pixel (x, y), row 0 at the top: r, g, b, a.
    const std::uint8_t* at(int x, int y) const {
        return static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    }
    int alpha(int x, int y) const { return at(x, y)[3]; }

private:
    SDL_Surface* surface_ = nullptr;
};
