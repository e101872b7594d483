// The controls card of the desktop game: a popup panel with a light band
// behind every other row. The race's has one picture a row (keys, push
// button, pause, mouse, the brake badge, the start ring, F1); the other
// screens' card has the bands only. The launcher writes each row's words;
// the rows' places are kRowTop + row * kRowStep (see ControlsCard).
#include <cmath>

#include "tools/baker/Bake.h"
#include "tools/baker/Glyphs.h"
#include "tools/baker/Widgets.h"

namespace {
const int kWidth = 640;
const int kHeight = 500;
const double kRowTop = 112;   // centre of the first row
const double kRowStep = 52;   // rows apart
const double kIconX = 96;     // centre of the picture column
const double kStartDash[] = {6, 4};

// A key cap, with a label or (label empty) an arrow pointing by dir.
void keyCap(Canvas& c, double cx, double cy, const char* label, int dir = 0) {
    cairo_t* cr = c.cr();
    const double s = 34;
    c.roundedRect(cx - s / 2, cy - s / 2 + 2, s, s, 7);
    c.setColor(pal::cocoa, 0.5);
    cairo_fill(cr);
    c.roundedRect(cx - s / 2, cy - s / 2, s, s - 2, 7);
    c.verticalGradient(cy - s / 2, cy + s / 2, pal::white, pal::sand);
    cairo_fill_preserve(cr);
    c.setColor(pal::cocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (dir != 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + dir * 9, cy - 1);
        cairo_line_to(cr, cx - dir * 6, cy - 10);
        cairo_line_to(cr, cx - dir * 6, cy + 8);
        cairo_close_path(cr);
        c.setColor(pal::cocoa);
        cairo_fill(cr);
    } else {
        c.setColor(pal::cocoa);
        c.textCentered(label, cx, cy - 1, label[1] != '\0' ? 15 : 19, Canvas::Font::Mono);
    }
}

void roundButton(Canvas& c, double cx, double cy, double r, Rgb base, Glyph g) {
    widgets::roundBody(c, cx, cy, r, base);
    drawGlyph(c, g, cx, cy, r * 1.6);
}

// A mouse seen from above, its right button lit, arrows either side.
void mouse(Canvas& c, double cx, double cy) {
    cairo_t* cr = c.cr();
    const double w = 26, h = 38, x = cx - w / 2, y = cy - h / 2;
    c.roundedRect(x, y, w, h, 12);
    c.setColor(pal::white);
    cairo_fill_preserve(cr);
    c.setColor(pal::cocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    c.roundedRect(cx + 1, y + 1.5, w / 2 - 2.5, h * 0.4, 6);
    c.setColor(pal::coral);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, y);
    cairo_line_to(cr, cx, y + h * 0.42);
    cairo_move_to(cr, x, y + h * 0.42);
    cairo_line_to(cr, x + w, y + h * 0.42);
    c.setColor(pal::cocoa);
    cairo_stroke(cr);
    for (int dir : {-1, 1}) {
        const double tip = cx + dir * (w / 2 + 22), back = cx + dir * (w / 2 + 8);
        cairo_new_path(cr);
        cairo_move_to(cr, tip, cy);
        cairo_line_to(cr, back, cy - 8);
        cairo_line_to(cr, back, cy + 8);
        cairo_close_path(cr);
        c.setColor(pal::orange);
        cairo_fill(cr);
    }
}

// The dashed ring a course shows round the coin's start, on a patch of sky.
void startRing(Canvas& c, double cx, double cy) {
    cairo_t* cr = c.cr();
    c.roundedRect(cx - 42, cy - 23, 84, 46, 10);
    c.verticalGradient(cy - 23, cy + 23, pal::sky, lighter(pal::sky, 0.35));
    cairo_fill(cr);
    c.circle(cx, cy, 18);
    c.setColor(pal::white, 0.25);
    cairo_fill_preserve(cr);
    c.setColor(pal::white, 0.95);
    cairo_set_line_width(cr, 2.5);
    cairo_set_dash(cr, kStartDash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void cardBase(Canvas& c) {
    cairo_t* cr = c.cr();
    widgets::panel(c, 8, 6, kWidth - 16, kHeight - 20, 36, pal::orange);
    // A light band behind every other row, to keep the lines apart.
    for (int row = 0; row < 7; row += 2) {
        const double y = kRowTop + row * kRowStep;
        c.roundedRect(30, y - kRowStep / 2 + 2, kWidth - 60, kRowStep - 4, 12);
        c.setColor(pal::paper, 0.8);
        cairo_fill(cr);
    }
}

std::string wordsCard() {
    Canvas c(kWidth, kHeight);
    cardBase(c);
    return c.png();
}

std::string controlsCard() {
    Canvas c(kWidth, kHeight);
    cardBase(c);
    auto rowY = [](int row) { return kRowTop + row * kRowStep; };
    keyCap(c, kIconX - 20, rowY(0), "", -1);
    keyCap(c, kIconX + 20, rowY(0), "", 1);
    keyCap(c, kIconX - 46, rowY(1), "Q");
    roundButton(c, kIconX, rowY(1), 19, pal::tangerine, Glyph::Spin);
    keyCap(c, kIconX + 46, rowY(1), "E");
    keyCap(c, kIconX - 22, rowY(2), "P");
    roundButton(c, kIconX + 22, rowY(2), 19, pal::orange, Glyph::Pause);
    mouse(c, kIconX, rowY(3));
    roundButton(c, kIconX, rowY(4), 19, pal::coral, Glyph::Brake);
    startRing(c, kIconX, rowY(5));
    keyCap(c, kIconX, rowY(6), "F1");
    return c.png();
}
}  // namespace

void addControlsJobs(Jobs& jobs) {
    jobs.push_back({"PX-KT-GControles.png",
                    [](AssetSink& s) { s.put("PX-KT-GControles.png", controlsCard()); }});
    jobs.push_back({"PX-KT-GControlesTexto.png",
                    [](AssetSink& s) { s.put("PX-KT-GControlesTexto.png", wordsCard()); }});
}
