// Race images: barriers, the ship and its explosion, the HUD panel, the push
// button and the speed indicators.
#include <cmath>

#include "tools/baker/Bake.h"
#include "tools/baker/Glyphs.h"
#include "tools/baker/Rng.h"
#include "tools/baker/Widgets.h"

namespace {
// Barriers fill their whole 67 x 70 box: the box is what the coin hits.
enum class Material { Plain, Wood, Rock, Steel };

std::string barrier(Material m) {
    Canvas c(67, 70);
    cairo_t* cr = c.cr();
    Rng rng(static_cast<unsigned>(m) + 5);
    switch (m) {
    case Material::Plain: {
        c.roundedRect(1, 1, 65, 68, 10);
        c.setColor(pal::cocoa);
        cairo_fill(cr);
        c.roundedRect(3, 3, 61, 64, 8);
        cairo_save(cr);
        cairo_clip(cr);
        c.setColor(pal::white);
        cairo_paint(cr);
        for (int i = -3; i < 6; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, i * 22, 70);
            cairo_line_to(cr, i * 22 + 11, 70);
            cairo_line_to(cr, i * 22 + 81, 0);
            cairo_line_to(cr, i * 22 + 70, 0);
            cairo_close_path(cr);
            c.setColor(pal::coral);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        break;
    }
    case Material::Wood: {
        c.roundedRect(1, 1, 65, 68, 6);
        c.setColor(rgb(80, 44, 18));
        cairo_fill(cr);
        for (int k = 0; k < 3; ++k) {
            c.roundedRect(4 + k * 20.3, 4, 18.5, 62, 4);
            c.verticalGradient(0, 70, rgb(214, 150, 84), rgb(160, 96, 44));
            cairo_fill(cr);
            for (int g = 0; g < 3; ++g) {
                cairo_new_path(cr);
                double x = 8 + k * 20.3 + g * 5;
                cairo_move_to(cr, x, 8);
                cairo_curve_to(cr, x + 2, 25, x - 2, 45, x + 1, 62);
                c.setColor(rgb(120, 70, 30), 0.5);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
        }
        for (double y : {16.0, 54.0}) {
            cairo_rectangle(cr, 2, y - 4, 63, 8);
            c.setColor(rgb(110, 64, 28));
            cairo_fill(cr);
            for (double x : {8.0, 59.0}) {
                c.circle(x, y, 2);
                c.setColor(rgb(220, 200, 160));
                cairo_fill(cr);
            }
        }
        break;
    }
    case Material::Rock: {
        c.roundedRect(1, 1, 65, 68, 16);
        c.radialGradient(22, 18, 70, rgb(180, 170, 160), rgb(90, 84, 80));
        cairo_fill_preserve(cr);
        c.setColor(rgb(50, 44, 40));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        for (int i = 0; i < 7; ++i) {
            cairo_new_path(cr);
            double x = rng.range(10, 57), y = rng.range(10, 60);
            cairo_move_to(cr, x, y);
            cairo_rel_line_to(cr, rng.range(-10, 10), rng.range(4, 12));
            cairo_rel_line_to(cr, rng.range(-6, 6), rng.range(2, 8));
            c.setColor(rgb(60, 54, 50), 0.6);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        c.roundedRect(6, 5, 40, 14, 7);
        c.setColor(pal::white, 0.2);
        cairo_fill(cr);
        break;
    }
    case Material::Steel: {
        c.roundedRect(1, 1, 65, 68, 5);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 67, 70);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.92, 0.94, 0.97);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.62, 0.66, 0.72);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.4, 0.43, 0.5);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        c.setColor(rgb(40, 44, 60));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, 6, 26, 55, 18);
        cairo_save(cr);
        cairo_clip(cr);
        c.setColor(rgb(255, 196, 40));
        cairo_paint(cr);
        for (int i = -2; i < 8; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, i * 14, 44);
            cairo_line_to(cr, i * 14 + 7, 44);
            cairo_line_to(cr, i * 14 + 25, 26);
            cairo_line_to(cr, i * 14 + 18, 26);
            cairo_close_path(cr);
            c.setColor(rgb(30, 30, 36));
            cairo_fill(cr);
        }
        cairo_restore(cr);
        for (double x : {8.0, 59.0})
            for (double y : {9.0, 61.0}) {
                c.circle(x, y, 2.6);
                c.radialGradient(x - 1, y - 1, 3.5, pal::white, rgb(90, 96, 110));
                cairo_fill(cr);
            }
        break;
    }
    }
    return c.png();
}

// The ship: a little flying saucer, 150 x 80, its logical point at the centre.
// The ship, the explosion and the push button are drawn on a larger grid
// and scaled down, so that at the travel bounds of the ship neither the ship
// nor its explosion reaches under a push button in a 4:3 window.
std::string ship() {
    Canvas c(120, 64);
    cairo_t* cr = c.cr();
    cairo_scale(cr, 0.8, 0.8);
    // engine glow below
    cairo_pattern_t* p = cairo_pattern_create_radial(75, 62, 2, 75, 62, 34);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.95, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.95, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // dome
    cairo_new_path(cr);
    cairo_arc(cr, 75, 38, 28, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    c.radialGradient(66, 22, 40, rgb(220, 250, 255), rgb(90, 170, 220));
    cairo_fill_preserve(cr);
    c.setColor(rgb(20, 40, 70));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // a small pilot
    c.circle(75, 28, 8);
    c.setColor(rgb(120, 210, 90));
    cairo_fill(cr);
    c.circle(72, 26, 2);
    c.circle(78, 26, 2);
    c.setColor(pal::cocoa);
    cairo_fill(cr);
    // hull
    cairo_save(cr);
    cairo_translate(cr, 75, 45);
    cairo_scale(cr, 70, 17);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    c.verticalGradient(28, 62, rgb(230, 234, 244), rgb(110, 118, 140));
    cairo_fill_preserve(cr);
    c.setColor(rgb(20, 40, 70));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 8, 42, 134, 5);
    c.setColor(pal::coral, 0.9);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        c.circle(27 + i * 16, 52, 3.2);
        c.setColor(i % 2 ? pal::gold : rgb(120, 230, 255));
        cairo_fill(cr);
    }
    return c.png();
}

std::string explosion() {
    Canvas c(110, 110);
    cairo_t* cr = c.cr();
    cairo_scale(cr, 110.0 / 180.0, 110.0 / 180.0);
    Rng rng(99);
    const Rgb layers[] = {rgb(200, 40, 20), rgb(255, 120, 30), rgb(255, 200, 60), rgb(255, 250, 210)};
    for (int l = 0; l < 4; ++l) {
        double r = 86 - l * 20;
        cairo_new_path(cr);
        int n = 14;
        for (int i = 0; i < 2 * n; ++i) {
            double a = i * M_PI / n;
            double rr = i % 2 ? r * 0.62 : r * rng.range(0.85, 1.0);
            if (i == 0) cairo_move_to(cr, 90 + rr * std::cos(a), 90 + rr * std::sin(a));
            else cairo_line_to(cr, 90 + rr * std::cos(a), 90 + rr * std::sin(a));
        }
        cairo_close_path(cr);
        c.setColor(layers[l]);
        cairo_fill(cr);
    }
    for (int i = 0; i < 10; ++i) {
        double a = rng.range(0, 2 * M_PI), r = rng.range(40, 80);
        c.circle(90 + r * std::cos(a), 90 + r * std::sin(a), rng.range(3, 6));
        c.setColor(rgb(90, 90, 100));
        cairo_fill(cr);
    }
    c.letters("BOOM!", 90, 92, 34, pal::white, pal::gold, rgb(120, 20, 10), 3);
    return c.png();
}

std::string hudPanel() {
    // The HUD texts are centred on the image's vertical centre line and
    // placed at fixed fractions of the window's height, from the difficulty
    // (75 %) down to the clock (60 %); the image is centred at 68 %. The
    // frame's screen holds the widest clock ("999:59.99") with a little room
    // on either side, and reaches further below the centre than above it, as
    // the texts do. The race centres the image at 45 % of its width from the
    // window's left edge, so its leftmost 5 % lies beyond that edge: the
    // frame keeps clear of that strip.
    const int width = 188, height = 210;
    const double frameWidth = 144, above = 83, below = 91;
    Canvas c(width, height);
    widgets::panel(c, (width - frameWidth) / 2, height / 2.0 - above, frameWidth, above + below, 22,
                   pal::orange, rgb(70, 46, 32));
    return c.png();
}

std::string pushButton() {
    // As large as the pause and zoom buttons.
    Canvas c(96, 96);
    cairo_scale(c.cr(), 96.0 / 140.0, 96.0 / 140.0);
    widgets::roundBody(c, 70, 67, 62, pal::tangerine);
    drawGlyph(c, Glyph::Spin, 70, 67, 100);
    return c.png();
}

std::string indicator(Glyph g, Rgb base) {
    Canvas c(60, 60);
    widgets::roundBody(c, 30, 29, 26, base);
    drawGlyph(c, g, 30, 29, 46);
    return c.png();
}
}  // namespace

void addRaceJobs(Jobs& jobs) {
    jobs.push_back({"PX-KT-GBarrera.png", [](AssetSink& s) {
                        s.put("PX-KT-GBarrera.png", barrier(Material::Plain));
                        s.put("PX-KT-GBarrera_Madera.png", barrier(Material::Wood));
                        s.put("PX-KT-GBarrera_Roca.png", barrier(Material::Rock));
                        s.put("PX-KT-GBarrera_Acero.png", barrier(Material::Steel));
                    }});
    jobs.push_back({"PX-KT-GNave.png", [](AssetSink& s) {
                        s.put("PX-KT-GNave.png", ship());
                        s.put("PX-KT-GExplosion-Nave.png", explosion());
                    }});
    jobs.push_back({"PX-KT-GFondo_HUD.png", [](AssetSink& s) {
                        s.put("PX-KT-GFondo_HUD.png", hudPanel());
                        s.put("PX-KT-BRaceJuego.png", pushButton());
                        s.put("PX-KT-IAccelerate.png", indicator(Glyph::Accelerate, pal::leaf));
                        s.put("PX-KT-IABS.png", indicator(Glyph::Brake, pal::coral));
                    }});
}
