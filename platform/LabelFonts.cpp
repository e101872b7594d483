/*
 * Opens fonts on demand, keeps them by path and size, and renders label text with them. render
 * draws with a larger font from the same cache when the display is dense, but reports the label's
 * size in points.
 */
#include "platform/LabelFonts.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/FileStream.h"

LabelFonts::~LabelFonts() {
    for (auto& entry : fonts_) {
        TTF_CloseFont(entry.second);
    }
}

TTF_Font* LabelFonts::font(const std::string& path, int pointSize, std::string& why) {
    const auto key = std::make_pair(path, pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        return it->second;
    }
    // SDL_ttf reads the face as it needs it, from the file opened here.
    SDL_RWops* stream = FileStream::open(path, why);
    if (stream == nullptr) {
        return nullptr;
    }
    // The 1 hands the stream over: SDL_ttf closes it with the font, and also when opening fails,
    // so it must not be closed here. A failure isn't cached, and the next call tries again.
    TTF_Font* opened = TTF_OpenFontRW(stream, 1, pointSize);
    if (opened == nullptr) {
        why = TTF_GetError();
        return nullptr;
    }
    fonts_.emplace(key, opened);
    return opened;
}

SDL_Surface* LabelFonts::render(TTF_Font* font, const std::string& path, int pointSize,
                                const std::string& text, double pixelScale, int& width,
                                int& height, std::string& why) {
    TTF_Font* pixels = font;
    if (pixelScale > 1.0) {
        std::string ignored;
        // At 12 points and a scale of 2.0 this asks for size 24. If that font can't be opened, the
        // text is drawn at its point size, less sharp but still there.
        pixels = this->font(path, static_cast<int>(std::lround(pointSize * pixelScale)), ignored);
        if (pixels == nullptr) {
            pixels = font;
        }
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(pixels, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        why = TTF_GetError();
        return nullptr;
    }
    width = surface->w;
    height = surface->h;
    // Measuring with the point-size font gives the layout size. If that fails, the width is scaled
    // back instead: 101 pixels at 2.0 become 51.
    if (pixels != font && TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) {
        width = static_cast<int>(std::lround(surface->w / pixelScale));
        height = TTF_FontHeight(font);
    }
    return surface;
}
