// Full-screen art: the two intro images, the tiled background, the main menu
// artwork and the credits panel.
#include <cmath>
#include <vector>

#include "tools/baker/Bake.h"
#include "tools/baker/Rng.h"
#include "tools/baker/Widgets.h"

namespace {
// Floods the canvas with a, then lays wedges of b over it. Each wedge fills half of its share of
// the circle and leaves a to show in the other half: with 24 rays, 7.5 degrees of b and 7.5 of a.
// With no rays only the ground is painted.
void sunburst(Canvas& c, double cx, double cy, int rays, Rgb a, Rgb b) {
    cairo_t* cr = c.cr();
    c.setColor(a);
    cairo_paint(cr);
    for (int i = 0; i < rays; ++i) {
        double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        // The 2000 px reach only has to pass the farthest corner, about 674 px from (512, 330) on
        // a 1024 x 768 canvas, so the wedges' outer edges stay out of sight.
        cairo_line_to(cr, cx + 2000 * std::cos(a0), cy + 2000 * std::sin(a0));
        cairo_line_to(cr, cx + 2000 * std::cos(a1), cy + 2000 * std::sin(a1));
        cairo_close_path(cr);
        c.setColor(b);
        cairo_fill(cr);
    }
}

// A stylised coin used by the title art: gold disc with a "T".
void titleCoin(Canvas& c, double cx, double cy, double r, const char* letter) {
    // Measures are multiples of r, so one drawing serves both the title's coin of radius 120 and
    // the menu's of 32. The discs go from back to front, each smaller one leaving a ring of the
    // one below: the dark rim is 0.06 r wide, 7.2 px at radius 120.
    cairo_t* cr = c.cr();
    c.circle(cx, cy + r * 0.08, r);
    c.shadowFillPath(pal::cocoa, 0.45, r * 0.12, 0, r * 0.06);
    c.circle(cx, cy, r);
    c.setColor(rgb(150, 96, 20));
    cairo_fill(cr);
    c.circle(cx, cy, r * 0.94);
    // The centre sits up and to the left, as if lit from there. The disc's far edge is about 1.51
    // r from that point, so a radius of 1.6 r still covers it all.
    c.radialGradient(cx - r * 0.4, cy - r * 0.4, r * 1.6, rgb(255, 240, 160), rgb(220, 150, 30));
    cairo_fill(cr);
    c.circle(cx, cy, r * 0.78);
    c.setColor(rgb(180, 110, 20), 0.9);
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    c.letters(letter, cx, cy, r * 1.0, rgb(255, 246, 200), rgb(250, 190, 60), rgb(150, 90, 20), r * 0.05);
}

std::string intro1() {
    Canvas c(1024, 768);
    cairo_t* cr = c.cr();
    c.setColor(pal::white);
    cairo_paint(cr);
    c.roundedRect(392, 190, 240, 240, 56);
    c.shadowFillPath(pal::cocoa, 0.35, 14, 0, 10);
    c.roundedRect(392, 190, 240, 240, 56);
    c.verticalGradient(190, 430, pal::tangerine, pal::coral);
    cairo_fill(cr);
    c.roundedRect(404, 202, 216, 216, 46);
    c.setColor(pal::white, 0.5);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    c.letters("Z", 512, 312, 190, pal::white, pal::cream, pal::cocoa, 6);
    // The colour has to be set before each centred text, which takes none as an argument, unlike
    // the letters call above.
    c.setColor(pal::cocoa);
    c.textCentered("ZEMBA GAMES", 512, 510, 76);
    c.setColor(pal::orange);
    c.textCentered("presents", 512, 585, 34);
    return c.png();
}

std::string intro2() {
    Canvas c(1024, 768);
    sunburst(c, 512, 330, 24, rgb(255, 170, 60), rgb(255, 196, 90));
    cairo_t* cr = c.cr();
    // A vignette around the same centre as the rays: clear up to 100 px, then browner outwards.
    // The coin and the titles are drawn after it, so it does not tint them.
    cairo_pattern_t* p = cairo_pattern_create_radial(512, 330, 100, 512, 330, 700);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.2, 0.05, 0.55);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to a source pattern, so releasing ours here is enough
    // and later drawing is unaffected.
    cairo_pattern_destroy(p);
    titleCoin(c, 512, 250, 120, "T");
    c.letters("TOLVO", 512, 470, 170, pal::white, pal::gold, pal::cocoa, 9);
    c.letters("Tilt. Roll. Race!", 512, 620, 54, pal::cream, pal::sand, pal::cocoa, 4);
    return c.png();
}

std::string mosaic() {
    Canvas c(1024, 768);
    cairo_t* cr = c.cr();
    c.verticalGradient(0, 768, rgb(232, 136, 60), rgb(206, 104, 44));
    cairo_paint(cr);
    // soft diagonal stripes with a row of faint coins and stars
    for (int i = -12; i < 24; ++i) {
        cairo_new_path(cr);
        // A stripe moves 768 px left on its way down, so stripes that start beyond the right edge
        // are still needed: i = 18 starts at x = 1728 and reaches the bottom at 960.
        cairo_move_to(cr, i * 96, 0);
        cairo_line_to(cr, i * 96 + 48, 0);
        cairo_line_to(cr, i * 96 + 48 - 768, 768);
        cairo_line_to(cr, i * 96 - 768, 768);
        cairo_close_path(cr);
        c.setColor(pal::white, 0.045);
        cairo_fill(cr);
    }
    const double t = 96;
    // Rows and columns run one step past the image, so shapes cut by the right and bottom edges
    // are drawn too.
    for (int row = 0; row * t < 768 + t; ++row) {
        for (int col = 0; col * t < 1024 + t; ++col) {
            // Odd rows shift by half a step, 48 px, so their shapes sit between those of the rows
            // above and below.
            double x = col * t + (row % 2) * t / 2, y = row * t;
            // Odd sums give a ring and even ones a star, so the two alternate along each row.
            if ((row + col) % 2) {
                c.circle(x, y, 16);
                c.setColor(pal::white, 0.09);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            } else {
                widgets::starPath(c, x, y, 11, 5, 0.2);
                c.setColor(pal::white, 0.08);
                cairo_fill(cr);
            }
        }
    }
    // The corners lie 640 px from the centre, short of the outer radius of 720, so the darkening
    // reaches about 0.25 there rather than the full 0.3.
    cairo_pattern_t* p = cairo_pattern_create_radial(512, 384, 250, 512, 384, 720);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.1, 0, 0.3);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    return c.png();
}

std::string menuArt() {
    const int w = 460, h = 560;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    widgets::panel(c, 8, 6, w - 16, h - 22, 40, pal::orange, rgb(150, 210, 245));
    c.roundedRect(20, 18, w - 40, h - 46, 30);
    // Everything up to the matching restore is clipped to the card's rounded inside, so the sky,
    // hills and platforms can be drawn past its edges without covering the frame.
    cairo_save(cr);
    cairo_clip(cr);
    c.verticalGradient(18, h, rgb(120, 196, 245), rgb(230, 244, 250));
    cairo_paint(cr);
    // a warm glow behind the title
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2.0, 120, 20, w / 2.0, 120, 260);
    // Both stops share one colour and differ only in alpha, so the glow fades out without changing
    // hue.
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // hills along the bottom of the card
    for (int layer = 0; layer < 2; ++layer) {
        double base = layer == 0 ? 470 : 505;
        // The outline goes from the bottom left corner along the wave and down to the bottom
        // right. The samples stop at x = 456, and the slanted last piece falls outside the clip,
        // which ends at 440. The nearer hill comes second and covers the foot of the farther one.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= w; x += 6)
            cairo_line_to(cr, x, base - 22 * std::sin(x * (layer ? 0.017 : 0.011) + layer * 2.0));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        c.verticalGradient(base - 22, h, layer ? rgb(110, 186, 70) : rgb(160, 212, 110),
                           layer ? rgb(80, 150, 56) : rgb(120, 184, 84));
        cairo_fill(cr);
    }
    Rng rng(3);
    const Rgb petals[] = {pal::coral, pal::gold, pal::white};
    for (int i = 0; i < 26; ++i) {
        // With a radius of 3.2 the lowest dot ends at 531.2, just above the card's foot at 532.
        double x = rng.range(24, w - 24), y = rng.range(508, 528);
        c.circle(x, y, 3.2);
        c.setColor(petals[i % 3]);
        cairo_fill(cr);
    }
    // zigzag of platforms with a coin rolling down
    const double plat[][4] = {{60, 262, 290, 16}, {150, 352, 260, 16}, {40, 442, 300, 16}};
    for (auto& q : plat) {
        // Each entry holds x, y, width and height. The body is 10 px deeper than the height given,
        // 26 px here, and the leaf-coloured strip takes the top 9 of them.
        c.roundedRect(q[0], q[1], q[2], q[3] + 10, 6);
        c.shadowFillPath(pal::black, 0.3, 5, 3, 4);
        c.roundedRect(q[0], q[1], q[2], q[3] + 10, 6);
        c.setColor(rgb(150, 96, 52));
        cairo_fill(cr);
        c.roundedRect(q[0], q[1], q[2], 9, 4);
        c.setColor(pal::leaf);
        cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The streaks trail left of the coin. The last ends at x = 278, past the coin's left edge
        // at 268, so the coin must be drawn after them to hide that end.
        cairo_move_to(cr, 200 + i * 14, 316 + i * 4);
        cairo_line_to(cr, 250 + i * 14, 316 + i * 4);
        c.setColor(pal::white, 0.8);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // The coin's foot is at 318 + 32 = 350, just above the middle platform's top at 352; move the
    // two together.
    titleCoin(c, 300, 318, 32, "T");
    cairo_restore(cr);
    c.letters("TOLVO", w / 2.0, 110, 96, pal::white, pal::gold, pal::cocoa, 6);
    c.letters("Tilt to roll!", w / 2.0, 196, 36, pal::cream, pal::sand, pal::cocoa, 3);
    return c.png();
}

std::string about() {
    const int w = 800, h = 600;
    Canvas c(w, h);
    widgets::panel(c, 8, 6, w - 16, h - 20, 40, pal::orange);
    c.letters("TOLVO", w / 2.0, 62, 64, pal::white, pal::gold, pal::cocoa, 4.5);
    c.setColor(pal::ink);
    c.textCentered("A coin-rolling race: tilt to steer, tap to spin.", w / 2.0, 118, 24);
    struct Line {
        const char* what;
        const char* licence;
    };
    const Line lines[] = {
        {"Box2D physics", "MIT licence"},
        {"SDL2, SDL_image, SDL_ttf, SDL_mixer", "zlib licence"},
        {"SQLite", "public domain"},
        {"cairo graphics", "LGPL 2.1 / MPL 1.1"},
        {"libogg, libvorbis", "BSD licence"},
        {"LAME MP3 encoder", "LGPL"},
        {"Comic Neue font", "SIL Open Font Licence"},
        {"DejaVu Sans Mono font", "Bitstream Vera licence"},
        {"GoogleTest, Google Benchmark", "BSD / Apache 2.0"},
    };
    cairo_t* cr = c.cr();
    c.setColor(pal::brown);
    c.textCentered("Built with", w / 2.0, 164, 28);
    // The count follows the table, but the space does not. Nine rows end at 206 + 8 * 34 + 15 =
    // 493; a tenth would reach 527 and run into the closing text centred at 528.
    for (size_t i = 0; i < sizeof lines / sizeof lines[0]; ++i) {
        double y = 206 + i * 34;
        c.roundedRect(60, y - 15, w - 120, 30, 10);
        c.setColor(i % 2 ? pal::white : pal::sand, 0.45);
        cairo_fill(cr);
        c.setColor(pal::ink);
        // Texts are placed by their centre, so half the measured width is added to align them at x
        // = 80: a text 200 px wide is centred at 180. The licence is aligned the same way to the
        // right, at w - 80 = 720. Measure at the size used for drawing, or the edges drift.
        double tw = c.textWidth(lines[i].what, 22);
        c.textCentered(lines[i].what, 80 + tw / 2, y, 22);
        c.setColor(pal::berry);
        double lw = c.textWidth(lines[i].licence, 22);
        c.textCentered(lines[i].licence, w - 80 - lw / 2, y, 22);
    }
    c.setColor(pal::brown);
    c.textCentered("Art, sound and music made by Tolvo's own asset baker.", w / 2.0, 528, 21);
    c.textCentered("Tolvo by Zemba Games", w / 2.0, 556, 21);
    return c.png();
}
}  // namespace

// Each image gets a job of its own here, and its name appears twice, for the job and for the sink,
// so a rename has to change both.
void addScreenJobs(Jobs& jobs) {
    jobs.push_back({"PX-KT-GIntro1.png", [](AssetSink& s) { s.put("PX-KT-GIntro1.png", intro1()); }});
    jobs.push_back({"PX-KT-GIntro2.png", [](AssetSink& s) { s.put("PX-KT-GIntro2.png", intro2()); }});
    jobs.push_back({"PX-KT-GFondo_Mosaico.png", [](AssetSink& s) { s.put("PX-KT-GFondo_Mosaico.png", mosaic()); }});
    jobs.push_back({"PX-KT-GFondoMenu.png", [](AssetSink& s) { s.put("PX-KT-GFondoMenu.png", menuArt()); }});
    jobs.push_back({"PX-KT-GPanel_About.png", [](AssetSink& s) { s.put("PX-KT-GPanel_About.png", about()); }});
}
