// Daylight course backdrops: park, meadow, desert, jungle.
#include <array>
#include <cmath>

#include "tools/baker/CourseArt.h"
#include "tools/baker/Rng.h"
#include "tools/baker/Widgets.h"

namespace course {
// Defined in BackdropsNight.cpp; drawBackdrop hands it the themes that have no case of their own.
void drawNightBackdrop(Canvas& c, Theme theme);

namespace {
constexpr double W = kWidth, H = kHeight;

// Paints the whole canvas, so a scene has to call it before anything else.
void sky(Canvas& c, Rgb top, Rgb bottom) {
    c.verticalGradient(0, H, top, bottom);
    cairo_paint(c.cr());
}

// The halo is painted over the whole canvas, but its gradient reaches zero alpha at 3.2 r and
// stays there, so nothing beyond changes. For park's radius of 55 it ends 176 pixels from the
// centre. The disc goes on top, with its highlight shifted up and to the left.
void sun(Canvas& c, double x, double y, double r, Rgb colour) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, r, x, y, r * 3.2);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    c.circle(x, y, r);
    c.radialGradient(x - r * 0.3, y - r * 0.3, r * 1.3, lighter(colour, 0.6), colour);
    cairo_fill(cr);
}

void cloud(Canvas& c, double x, double y, double s, double alpha) {
    cairo_t* cr = c.cr();
    // Each puff is an x offset, a y offset and a radius, all in units of s.
    const double puffs[][3] = {{-0.9, 0.1, 0.45}, {-0.35, -0.25, 0.6}, {0.3, -0.3, 0.55},
                               {0.85, 0.05, 0.45}, {0.0, 0.15, 0.55}};
    cairo_new_path(cr);
    for (auto& p : puffs) {
        // A new sub-path per puff keeps cairo from joining the arcs with straight lines. Filling
        // all five as one path keeps the overlaps even when alpha is below 1.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * M_PI);
    }
    c.setColor(rgb(210, 225, 240), alpha);
    cairo_save(cr);
    cairo_translate(cr, 0, s * 0.12);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    for (auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * M_PI);
    }
    c.setColor(pal::white, alpha);
    cairo_fill(cr);
}

// A band of rolling hills whose crest wavers around `base`.
void hills(Canvas& c, double base, double amp, double freq, double phase, Rgb top, Rgb bottom) {
    cairo_t* cr = c.cr();
    // The shape reaches down to the bottom of the canvas and hides what lies there, so bands must
    // be drawn from the farthest to the nearest.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H);
    for (int x = 0; x <= W; x += 8) {
        // The weights 0.6 and 0.4 add up to 1, so the crest stays within amp of base: park's first
        // band, 560 with amp 40, keeps between 520 and 600. The gradient below starts at base -
        // amp for the same reason.
        double y = base - amp * (std::sin(x * freq + phase) * 0.6 + std::sin(x * freq * 2.3 + phase * 1.7) * 0.4);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    c.verticalGradient(base - amp, H, top, bottom);
    cairo_fill(cr);
}

// y is the foot of the trunk, and the crown tops out at (0.85 + 0.42) * s above it, about 114
// pixels for park's s of 90.
void tree(Canvas& c, double x, double y, double s, Rgb leaves) {
    cairo_t* cr = c.cr();
    c.roundedRect(x - s * 0.08, y - s * 0.6, s * 0.16, s * 0.6, s * 0.04);
    c.setColor(rgb(110, 70, 40));
    cairo_fill(cr);
    // Each entry is an x offset, a y offset and a radius in units of s. Only the first names its
    // type; the other two take theirs from it.
    for (auto p : {std::array<double, 3>{0, -0.85, 0.42}, {-0.28, -0.65, 0.3}, {0.28, -0.66, 0.3}}) {
        c.circle(x + p[0] * s, y + p[1] * s, p[2] * s);
        c.radialGradient(x + p[0] * s - p[2] * s * 0.3, y + p[1] * s - p[2] * s * 0.4, p[2] * s * 1.4,
                         lighter(leaves, 0.3), darker(leaves, 0.2));
        cairo_fill(cr);
    }
}

// Both callers draw their flowers last, so changing n does not disturb the shapes that take random
// values earlier.
void flowers(Canvas& c, Rng& rng, int n, double y0, double y1) {
    const Rgb colours[] = {pal::coral, pal::gold, pal::white, rgb(240, 140, 200)};
    for (int i = 0; i < n; ++i) {
        double x = rng.range(0, W), y = rng.range(y0, y1);
        Rgb col = colours[rng.next() % 4];
        // Petals of radius 2.6 sit 3.2 from the centre and leave a gap of 0.6 there, which the
        // gold dot of radius 1.8 covers afterwards.
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            c.circle(x + 3.2 * std::cos(a), y + 3.2 * std::sin(a), 2.6);
            c.setColor(col, 0.9);
            cairo_fill(c.cr());
        }
        c.circle(x, y, 1.8);
        c.setColor(pal::gold);
        cairo_fill(c.cr());
    }
}

void park(Canvas& c) {
    // The seed is fixed and the shapes share one generator, so an added or removed draw shifts the
    // random shapes that come after it.
    Rng rng(11);
    sky(c, rgb(110, 190, 245), rgb(220, 240, 250));
    sun(c, 880, 110, 55, rgb(255, 214, 90));
    for (int i = 0; i < 6; ++i) cloud(c, rng.range(60, 960), rng.range(60, 300), rng.range(30, 55), 0.9);
    hills(c, 560, 40, 0.006, 0.5, rgb(150, 210, 110), rgb(110, 180, 80));
    // The feet land between 580 and 620, above the next band, whose crest runs from 625 to 675, so
    // that band does not cut into the trunks.
    for (int i = 0; i < 7; ++i) tree(c, 70 + i * 150 + rng.range(-30, 30), 600 + rng.range(-20, 20), 90, pal::leaf);
    hills(c, 650, 25, 0.009, 2.0, rgb(120, 196, 80), rgb(80, 150, 56));
    flowers(c, rng, 70, 660, 768);
}

void meadow(Canvas& c) {
    Rng rng(22);
    sky(c, rgb(255, 196, 140), rgb(255, 236, 200));
    sun(c, 150, 140, 60, rgb(255, 170, 80));
    for (int i = 0; i < 5; ++i) cloud(c, rng.range(300, 1000), rng.range(60, 260), rng.range(28, 48), 0.75);
    hills(c, 480, 50, 0.004, 1.0, rgb(190, 200, 120), rgb(160, 180, 90));
    hills(c, 580, 35, 0.007, 3.0, rgb(170, 204, 96), rgb(130, 176, 70));
    // a wooden fence along the meadow
    cairo_t* cr = c.cr();
    // Posts span 612 to 668 and end just above the nearest hills, which rise to 670 at most. The
    // rails follow in a second loop so that they cross in front of the posts.
    for (int x = 0; x < W; x += 46) {
        c.roundedRect(x + 10, 612, 9, 56, 3);
        c.setColor(rgb(160, 110, 60));
        cairo_fill(cr);
    }
    for (double y : {625.0, 648.0}) {
        cairo_rectangle(cr, 0, y, W, 7);
        c.setColor(rgb(180, 126, 70));
        cairo_fill(cr);
    }
    hills(c, 690, 20, 0.011, 0.2, rgb(140, 196, 80), rgb(100, 160, 60));
    flowers(c, rng, 90, 690, 768);
}

// The base is 2 h wide, which gives sides of 45 degrees. The two halves share the vertical line
// through x, the left one lit and the right one in shade.
void pyramid(Canvas& c, double x, double base, double h, Rgb light, Rgb shade) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x - h, base);
    cairo_line_to(cr, x, base - h);
    cairo_line_to(cr, x, base);
    cairo_close_path(cr);
    c.setColor(light);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, base - h);
    cairo_line_to(cr, x + h, base);
    cairo_line_to(cr, x, base);
    cairo_close_path(cr);
    c.setColor(shade);
    cairo_fill(cr);
    // courses of stone
    c.setColor(darker(shade, 0.2), 0.35);
    cairo_set_line_width(cr, 1);
    // With 45 degree sides, half the width of a course equals its distance below the tip: the
    // first line, 12 down, reaches 12 to each side. The lines collect in one path and are stroked
    // together.
    for (double y = base - h + 12; y < base; y += 12) {
        double half = (y - (base - h));
        cairo_move_to(cr, x - half, y);
        cairo_line_to(cr, x + half, y);
    }
    cairo_stroke(cr);
}

void desert(Canvas& c) {
    Rng rng(33);
    sky(c, rgb(250, 150, 80), rgb(255, 222, 160));
    sun(c, 760, 210, 80, rgb(255, 200, 90));
    pyramid(c, 300, 560, 230, rgb(236, 180, 110), rgb(196, 136, 76));
    pyramid(c, 620, 560, 160, rgb(226, 172, 104), rgb(186, 128, 70));
    pyramid(c, 860, 560, 110, rgb(220, 166, 100), rgb(180, 122, 66));
    // The crest wavers by up to 18 around 560, the line the pyramids stand on, so sand rises over
    // their feet in places.
    hills(c, 560, 18, 0.005, 0.0, rgb(240, 196, 120), rgb(226, 176, 100));
    hills(c, 640, 26, 0.008, 1.5, rgb(248, 206, 130), rgb(230, 180, 100));
    cairo_t* cr = c.cr();
    for (int i = 0; i < 40; ++i) {
        double x = rng.range(0, W), y = rng.range(660, 760);
        cairo_new_path(cr);
        // As y points down, angles from 1.1 pi to 1.9 pi cover the top of the circle, which makes
        // each ripple a shallow hump.
        cairo_arc(cr, x, y, rng.range(6, 14), M_PI * 1.1, M_PI * 1.9);
        c.setColor(rgb(200, 150, 90), 0.5);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// The stem sits at (x, y) and the leaf points along angle. Positive angles turn clockwise on
// screen, so 0.3 to 2.8 hangs down and a negated angle points up.
void leaf(Canvas& c, double x, double y, double len, double angle, Rgb colour) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.25, len * 0.8, -len * 0.2, len, 0);
    cairo_curve_to(cr, len * 0.8, len * 0.2, len * 0.3, len * 0.25, 0, 0);
    cairo_close_path(cr);
    c.setColor(colour);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * 0.95, 0);
    c.setColor(darker(colour, 0.3), 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void jungle(Canvas& c) {
    Rng rng(44);
    sky(c, rgb(150, 210, 160), rgb(60, 130, 80));
    cairo_t* cr = c.cr();
    // light shafts
    for (int i = 0; i < 5; ++i) {
        // A shaft is 60 wide at the top and 100 at the bottom, and leans to the right on its way
        // down.
        double x = 120 + i * 200 + rng.range(-40, 40);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 60, 0);
        cairo_line_to(cr, x + 220, H);
        cairo_line_to(cr, x + 120, H);
        cairo_close_path(cr);
        c.setColor(rgb(255, 250, 200), 0.12);
        cairo_fill(cr);
    }
    // trunks
    for (int i = 0; i < 6; ++i) {
        double x = rng.range(0, W);
        cairo_rectangle(cr, x, 0, rng.range(24, 44), H);
        c.setColor(rgb(70, 90, 50), 0.55);
        cairo_fill(cr);
    }
    // vines
    for (int i = 0; i < 9; ++i) {
        double x = rng.range(0, W), len = rng.range(120, 360);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x + 30, len * 0.3, x - 30, len * 0.7, x + 10, len);
        c.setColor(rgb(60, 120, 40));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (double t = 30; t < len; t += 36) leaf(c, x + 6 * std::sin(t), t, 22, (int(t) % 2 ? 0.6 : 2.5), rgb(90, 170, 60));
    }
    // canopy at the top and bushes at the bottom
    for (int i = 0; i < 60; ++i) leaf(c, rng.range(-20, W + 20), rng.range(-10, 60), rng.range(50, 90), rng.range(0.3, 2.8), rgb(40 + rng.next() % 40, 120 + rng.next() % 60, 40));
    // Starting up to 20 pixels outside either side keeps the edges as leafy as the middle, and the
    // minus sign turns these leaves upward.
    for (int i = 0; i < 70; ++i) leaf(c, rng.range(-20, W + 20), rng.range(700, 780), rng.range(50, 100), -rng.range(0.4, 2.7), rgb(30 + rng.next() % 40, 110 + rng.next() % 60, 30));
}
}  // namespace

// Picks the scene for a theme. A Theme value without a case here or in drawNightBackdrop ends up
// as the space scene and raises no error.
void drawBackdrop(Canvas& c, Theme theme) {
    switch (theme) {
    case Theme::Park: park(c); break;
    case Theme::Meadow: meadow(c); break;
    case Theme::Desert: desert(c); break;
    case Theme::Jungle: jungle(c); break;
    default: drawNightBackdrop(c, theme); break;
    }
}
}  // namespace course
