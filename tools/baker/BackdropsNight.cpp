// Dark course backdrops: arcade, tomb, asteroid field, deep space.
#include <cmath>

#include "tools/baker/CourseArt.h"
#include "tools/baker/Rng.h"
#include "tools/baker/Widgets.h"

namespace course {
namespace {
constexpr double W = kWidth, H = kHeight;

// Each star takes five random draws, so changing n moves what a scene places afterwards, such as
// the rocks in asteroids.
void stars(Canvas& c, Rng& rng, int n, double maxR) {
    for (int i = 0; i < n; ++i) {
        double x = rng.range(0, W), y = rng.range(0, H), r = rng.range(0.5, maxR);
        c.circle(x, y, r);
        c.setColor(mix(pal::white, rgb(255, 230, 180), rng.unit()), rng.range(0.4, 1.0));
        cairo_fill(c.cr());
        // Only stars above 80 per cent of maxR get a cross of rays: with arcade's 1.8 that means a
        // radius over 1.44, and rays of up to about 7 pixels.
        if (r > maxR * 0.8) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), x - r * 4, y);
            cairo_line_to(c.cr(), x + r * 4, y);
            cairo_move_to(c.cr(), x, y - r * 4);
            cairo_line_to(c.cr(), x, y + r * 4);
            c.setColor(pal::white, 0.5);
            cairo_set_line_width(c.cr(), 1);
            cairo_stroke(c.cr());
        }
    }
}

// Alpha falls to zero at r and stays there, so painting the whole canvas changes only the circle.
// Cairo keeps its own reference to the pattern, so destroying it here is fine, but it remains the
// current source and callers must set a colour before they draw.
void glow(Canvas& c, double x, double y, double r, Rgb colour, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(c.cr(), p);
    cairo_paint(c.cr());
    cairo_pattern_destroy(p);
}

void arcade(Canvas& c) {
    Rng rng(55);
    cairo_t* cr = c.cr();
    c.verticalGradient(0, H, rgb(30, 14, 60), rgb(90, 20, 90));
    cairo_paint(cr);
    stars(c, rng, 120, 1.8);
    // a striped retro sun on the horizon
    double sx = 512, sy = 470, sr = 170;
    // The clip cuts the full-width stripes to the disc, and the restore below lifts it again. The
    // floor later covers everything from 470 down, so only the upper half of the sun shows and its
    // gradient ends at sy.
    cairo_save(cr);
    c.circle(sx, sy, sr);
    cairo_clip(cr);
    c.verticalGradient(sy - sr, sy, rgb(255, 220, 90), rgb(255, 80, 150));
    cairo_paint(cr);
    // Stripes get thicker towards the horizon: those at 410, 426, 442 and 458 grow from 3 to 7.8
    // pixels, while the ones at 474 and 490 disappear under the floor.
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, 0, sy - 60 + i * 16, W, 3 + i * 1.6);
        c.setColor(rgb(60, 16, 80));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // perspective grid floor
    cairo_rectangle(cr, 0, 470, W, H - 470);
    c.verticalGradient(470, H, rgb(40, 10, 70), rgb(20, 6, 40));
    cairo_fill(cr);
    c.setColor(rgb(90, 240, 255), 0.55);
    cairo_set_line_width(cr, 2);
    // Lines are 20 apart at the horizon and 140 apart at the bottom, which makes them fan out from
    // the middle.
    for (int i = -12; i <= 12; ++i) {
        cairo_move_to(cr, 512 + i * 20, 470);
        cairo_line_to(cr, 512 + i * 140, H);
    }
    for (double t = 0; t < 1; t += 0.12) {
        // Squaring t crowds the rows near the horizon: t = 0.12 lies 1.4 per cent of the way down
        // the floor, t = 0.96 about 92 per cent.
        double y = 470 + (H - 470) * t * t;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    cairo_stroke(cr);
    // floating pixel blocks
    const Rgb neon[] = {rgb(255, 90, 200), rgb(90, 240, 255), rgb(255, 230, 90), rgb(140, 255, 120)};
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(20, W - 60), y = rng.range(30, 420), s = 8;
        Rgb col = neon[i % 4];
        for (int k = 0; k < 9; ++k) {
            // 7 k and k leave the same remainder when divided by 3, so this drops one whole column
            // of the 3 by 3 block: the left one for i = 0, the right one for i = 1, the middle one
            // for i = 2.
            if ((k * 7 + i) % 3 == 0) continue;
            cairo_rectangle(cr, x + (k % 3) * s, y + (k / 3) * s, s - 1, s - 1);
        }
        c.setColor(col, 0.55);
        cairo_fill(cr);
    }
}

// (x, y) lies near the top of the handle. The flame spans y - 44 to y - 4 and the handle starts at
// y - 6, so they overlap by 2 and no gap shows. The glow comes first to stay behind both.
void torch(Canvas& c, double x, double y) {
    cairo_t* cr = c.cr();
    glow(c, x, y - 20, 140, rgb(255, 170, 60), 0.35);
    c.roundedRect(x - 6, y - 6, 12, 46, 3);
    c.setColor(rgb(90, 54, 26));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - 44);
    cairo_curve_to(cr, x + 16, y - 24, x + 12, y - 4, x, y - 4);
    cairo_curve_to(cr, x - 12, y - 4, x - 16, y - 24, x, y - 44);
    c.verticalGradient(y - 44, y - 4, rgb(255, 240, 140), rgb(255, 110, 30));
    cairo_fill(cr);
}

void hieroglyph(Canvas& c, Rng& rng, double x, double y) {
    cairo_t* cr = c.cr();
    // Colour and line width are set once here and serve all four signs, for fills as well as
    // strokes.
    c.setColor(rgb(150, 120, 80), 0.4);
    cairo_set_line_width(cr, 3);
    switch (rng.next() % 4) {
    case 0:  // eye
        cairo_new_path(cr);
        cairo_move_to(cr, x - 16, y);
        cairo_curve_to(cr, x - 6, y - 10, x + 6, y - 10, x + 16, y);
        cairo_curve_to(cr, x + 6, y + 8, x - 6, y + 8, x - 16, y);
        cairo_stroke(cr);
        c.circle(x, y - 1, 4);
        cairo_fill(cr);
        break;
    case 1:  // ankh
        cairo_new_path(cr);
        cairo_arc(cr, x, y - 10, 6, 0, 2 * M_PI);
        // The stem begins at y - 4, exactly the bottom of the loop, whose radius is 6 around y -
        // 10.
        cairo_move_to(cr, x, y - 4);
        cairo_line_to(cr, x, y + 16);
        cairo_move_to(cr, x - 10, y + 2);
        cairo_line_to(cr, x + 10, y + 2);
        cairo_stroke(cr);
        break;
    case 2:  // bird
        cairo_new_path(cr);
        cairo_move_to(cr, x - 12, y + 10);
        cairo_curve_to(cr, x - 4, y - 14, x + 8, y - 10, x + 12, y - 4);
        cairo_line_to(cr, x + 4, y + 2);
        cairo_line_to(cr, x + 8, y + 12);
        cairo_stroke(cr);
        break;
    default:  // waves
        for (int k = 0; k < 3; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 14, y - 8 + k * 8);
            // Four steps of 7 go up and down by 4 in turn, so a wave spans 28 pixels, from x - 14
            // to x + 14.
            for (int s = 0; s < 4; ++s) cairo_rel_line_to(cr, 7, s % 2 ? 4 : -4);
            cairo_stroke(cr);
        }
    }
}

void tomb(Canvas& c) {
    Rng rng(66);
    cairo_t* cr = c.cr();
    c.verticalGradient(0, H, rgb(70, 52, 40), rgb(34, 24, 18));
    cairo_paint(cr);
    // wall blocks
    for (int row = 0; row * 48 < H; ++row) {
        // Odd rows are shifted by half a block. Starting at k = -1 gives them a block at x = -48,
        // without which the left edge would have a hole.
        for (int k = -1; k * 96 < W; ++k) {
            double x = k * 96 + (row % 2) * 48, y = row * 48;
            // A block of 92 by 44 in a cell of 96 by 48 leaves joints 4 pixels wide, where the
            // background gradient shows.
            c.roundedRect(x + 2, y + 2, 92, 44, 4);
            double t = rng.unit();
            c.setColor(mix(rgb(104, 80, 62), rgb(84, 64, 50), t), 0.85);
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 26; ++i) hieroglyph(c, rng, rng.range(30, W - 30), rng.range(40, H - 40));
    torch(c, 140, 240);
    torch(c, 884, 240);
    // vignette
    cairo_pattern_t* p = cairo_pattern_create_radial(512, 384, 200, 512, 384, 700);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void rock(Canvas& c, Rng& rng, double x, double y, double r) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    int n = 9;
    for (int i = 0; i < n; ++i) {
        // Nine corners at equal angles, each with its own radius between 0.75 r and 1.1 r, give
        // every rock a different outline.
        double a = i * 2 * M_PI / n, rr = r * rng.range(0.75, 1.1);
        if (i == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    cairo_close_path(cr);
    c.radialGradient(x - r * 0.4, y - r * 0.4, r * 1.8, rgb(150, 130, 120), rgb(60, 50, 56));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        c.circle(x + rng.range(-0.5, 0.5) * r, y + rng.range(-0.5, 0.5) * r, r * rng.range(0.1, 0.22));
        c.setColor(rgb(40, 34, 40), 0.5);
        cairo_fill(cr);
    }
}

// The disc shades from a near the upper left to b, and the glow behind it also uses a.
void planet(Canvas& c, double x, double y, double r, Rgb a, Rgb b, bool ring) {
    cairo_t* cr = c.cr();
    glow(c, x, y, r * 1.6, a, 0.25);
    c.circle(x, y, r);
    c.radialGradient(x - r * 0.4, y - r * 0.4, r * 1.5, a, b);
    cairo_fill(cr);
    cairo_save(cr);
    c.circle(x, y, r);
    cairo_clip(cr);
    // Seven faint bands lie from 0.84 r above the centre to 0.84 r below it. They are 2 r wide,
    // and the clip trims them to the disc.
    for (int i = -3; i <= 3; ++i) {
        cairo_rectangle(cr, x - r, y + i * r * 0.28, 2 * r, r * 0.09);
        c.setColor(pal::white, 0.12);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    if (ring) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1, 0.28);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r * 1.7, 0, 2 * M_PI);
        // Restoring before the stroke undoes the squash for the pen but keeps the ellipse already
        // built, so the ring has the same line width all round.
        cairo_restore(cr);
        c.setColor(rgb(255, 220, 160), 0.75);
        cairo_set_line_width(cr, r * 0.12);
        cairo_stroke(cr);
    }
}

void asteroids(Canvas& c) {
    Rng rng(77);
    c.verticalGradient(0, H, rgb(16, 18, 50), rgb(50, 24, 70));
    cairo_paint(c.cr());
    glow(c, 760, 300, 420, rgb(160, 80, 200), 0.25);
    stars(c, rng, 220, 2.2);
    planet(c, 820, 150, 70, rgb(255, 170, 90), rgb(170, 70, 50), true);
    // Rocks come after the planet so that they can pass in front of it.
    for (int i = 0; i < 16; ++i) rock(c, rng, rng.range(0, W), rng.range(60, H - 40), rng.range(10, 34));
}

void space(Canvas& c) {
    Rng rng(88);
    cairo_t* cr = c.cr();
    c.verticalGradient(0, H, rgb(8, 10, 36), rgb(24, 16, 60));
    cairo_paint(cr);
    glow(c, 260, 260, 380, rgb(60, 120, 220), 0.35);
    glow(c, 420, 200, 260, rgb(220, 80, 160), 0.25);
    stars(c, rng, 300, 2.4);
    // a spiral galaxy
    cairo_save(cr);
    cairo_translate(cr, 170, 560);
    cairo_scale(cr, 1, 0.5);
    for (int arm = 0; arm < 2; ++arm) {
        // Along each arm the distance grows from 6 to about 86 while the dots shrink from radius 3
        // to about 1. Each dot is filled on its own at alpha 0.25, so the crowded dots near the
        // core add up to a brighter centre. The second arm is the first turned by half a circle.
        for (double t = 0; t < 5; t += 0.04) {
            double r = 6 + t * 16, a = t + arm * M_PI;
            cairo_new_path(cr);
            cairo_arc(cr, r * std::cos(a), r * std::sin(a), 3.0 - t * 0.4, 0, 2 * M_PI);
            c.setColor(rgb(220, 210, 255), 0.25);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    planet(c, 860, 170, 90, rgb(120, 200, 255), rgb(30, 60, 150), false);
    c.circle(700, 110, 22);
    c.radialGradient(692, 102, 30, rgb(230, 230, 230), rgb(120, 120, 130));
    cairo_fill(cr);
}
}  // namespace

// The default case draws deep space and also catches any theme not listed in either switch.
void drawNightBackdrop(Canvas& c, Theme theme) {
    switch (theme) {
    case Theme::Arcade: arcade(c); break;
    case Theme::Tomb: tomb(c); break;
    case Theme::Asteroids: asteroids(c); break;
    default: space(c); break;
    }
}
}  // namespace course
