/*
 * Decodes an image file into tightly packed RGB bytes and measures how far two such pictures lie
 * apart. Both SDL surfaces are freed before load returns, so a picture owns only its own bytes.
 */
#include "tests/gles/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

Picture Picture::load(const std::string& path) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return picture;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) {
        return picture;
    }
    picture.width_ = rgb->w;
    picture.height_ = rgb->h;
    picture.rgb_.resize(static_cast<std::size_t>(rgb->w) * rgb->h * 3);
    // SDL may pad its rows, so pitch can exceed width * 3; copying row by row drops the padding,
    // which the index arithmetic elsewhere does not allow for.
    for (int y = 0; y < rgb->h; ++y) {
        std::memcpy(&picture.rgb_[static_cast<std::size_t>(y) * rgb->w * 3],
                    static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch,
                    static_cast<std::size_t>(rgb->w) * 3);
    }
    SDL_FreeSurface(rgb);
    return picture;
}

PictureDifference Picture::differenceFrom(const Picture& other, int tolerance) const {
    PictureDifference d;
    // Two failed loads have equal sizes, so width 0 is tested as well; the means below would
    // otherwise divide by zero.
    if (width_ != other.width_ || height_ != other.height_ || width_ == 0) {
        d.largest = 255;
        d.mean = 255.0;
        d.farShare = 1.0;
        return d;
    }
    long total = 0;
    long far = 0;
    const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
    for (std::size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int delta = std::abs(rgb_[p * 3 + c] - other.rgb_[p * 3 + c]);
            total += delta;
            worst = std::max(worst, delta);
        }
        d.largest = std::max(d.largest, worst);
        // A pixel counts once, by its worst channel: deltas 10, 50 and 0 at tolerance 40 add 60 to
        // total and 1 to far.
        far += worst > tolerance ? 1 : 0;
    }
    d.mean = static_cast<double>(total) / (pixels * 3.0);
    d.farShare = static_cast<double>(far) / pixels;
    return d;
}
