#pragma once

#include <map>
#include <string>
#include <utility>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

// The TrueType fonts labels are rendered with, each opened once per file and
// size, and the labels' pixels: white text, rasterised at pixelScale pixels
// per point from a larger size of the same font, so a dense display keeps
// text sharp while the label keeps its size in points. Shared by the SDL and
// GL ES renderers, which only differ in where the pixels go.
//
// Thread and lifetime: those of the renderer that owns it; SDL_ttf must be
// up while it lives. It closes its fonts when it goes.
class LabelFonts {
public:
    LabelFonts() = default;
    ~LabelFonts();
    LabelFonts(const LabelFonts&) = delete;
    LabelFonts& operator=(const LabelFonts&) = delete;

    // The font, or null with why (the file is not a readable plain file, or
    // not a font).
    TTF_Font* font(const std::string& path, int pointSize, std::string& why);
    // The pixels of a non-empty text in a font font() opened; width and
    // height get its size in points. Null (with why) when the text cannot be
    // shaped.
    SDL_Surface* render(TTF_Font* font, const std::string& path, int pointSize,
                        const std::string& text, double pixelScale, int& width, int& height,
                        std::string& why);

private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};
