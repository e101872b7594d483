#pragma once

#include <cairo.h>

#include <string>

#include "Palette.h"

// One ARGB image being drawn with cairo, plus the drawing helpers every art
// family shares: rounded shapes, gradients, blurred shadows and lettering.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() { return cr_; }
    cairo_surface_t* surface() { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // PNG bytes of the image (no timestamps, same pixels give same bytes).
    std::string png();

    // Paths (the current path is replaced).
    void roundedRect(double x, double y, double w, double h, double r);
    void circle(double cx, double cy, double r);

    void setColor(Rgb c, double alpha = 1.0);
    // Vertical linear gradient from top colour to bottom colour over [y0, y1].
    void verticalGradient(double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
    // Radial gradient centred at (cx, cy).
    void radialGradient(double cx, double cy, double r, Rgb inner, Rgb outer, double alpha = 1.0);

    // Fills the current path as a blurred shadow (the path is consumed).
    void shadowFillPath(Rgb color, double alpha, double blur, double dx, double dy);

    // Text in one of the two game fonts. x, y is the centre of the ink box.
    enum class Font { Hand, Mono };
    void textCentered(const std::string& utf8, double cx, double cy, double size,
                      Font font = Font::Hand);
    // Text as a path (for outlines and fills); centred like textCentered.
    void textPath(const std::string& utf8, double cx, double cy, double size,
                  Font font = Font::Hand);
    // Width of the ink box of a text.
    double textWidth(const std::string& utf8, double size, Font font = Font::Hand);
    // Lettering with a dark outline, a fill gradient and a small drop shadow.
    void letters(const std::string& utf8, double cx, double cy, double size, Rgb fillTop,
                 Rgb fillBottom, Rgb outline, double outlineWidth, Font font = Font::Hand);
    // Largest size not above `size` at which the text fits `maxWidth`.
    double fitSize(const std::string& utf8, double size, double maxWidth,
                   Font font = Font::Hand);

    // Multiplies every pixel's alpha (and colour, premultiplied) by f.
    void scaleAlpha(double f);

private:
    void selectFont(Font font, double size);

    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Box blur (three passes, close to a gaussian) of an A8 or ARGB32 surface.
void blurSurface(cairo_surface_t* s, int radius);
