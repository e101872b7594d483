// The eight coin designs (64 px: the width is the physics diameter, 2 m) and
// their thumbnails for the coin selector.
#include <cmath>
#include <functional>

#include "tools/baker/Bake.h"
#include "tools/baker/Widgets.h"

namespace {
// Three tones of one metal, which metalDisc spreads from light at the upper left to dark at the
// lower right.
struct Metal {
    Rgb light, mid, dark;
};
const Metal kGold{rgb(255, 236, 150), rgb(236, 180, 50), rgb(150, 96, 20)};
const Metal kSilver{rgb(250, 250, 252), rgb(196, 202, 212), rgb(110, 116, 130)};
const Metal kCopper{rgb(250, 190, 140), rgb(206, 116, 64), rgb(120, 58, 28)};
const Metal kBrass{rgb(255, 240, 170), rgb(214, 186, 96), rgb(130, 104, 40)};

// Emblems are drawn with the face centred at the origin and radius 1.
using Emblem = std::function<void(Canvas&, double px)>;

void metalDisc(Canvas& c, double r, const Metal& m) {
    c.circle(0, 0, r);
    // The gradient runs between corners of the bounding square, so the disc itself spans about
    // 0.15 to 0.85 of it and the pure end tones fall just outside the rim.
    cairo_pattern_t* p = cairo_pattern_create_linear(-r, -r, r, r);
    cairo_pattern_add_color_stop_rgb(p, 0, m.light.r, m.light.g, m.light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, m.mid.r, m.mid.g, m.mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, m.dark.r, m.dark.g, m.dark.b);
    cairo_set_source(c.cr(), p);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
}

void embossText(Canvas& c, const std::string& t, double x, double y, double size, Rgb colour,
                double px) {
    // A dark copy goes down first, 0.03 units lower, and stays visible under the coloured letters
    // as a relief edge. That is about 0.9 pixels on a coin of radius 31.6 and 2.4 on one of radius
    // 80.
    c.textPath(t, x, y + 0.03, size);
    c.setColor(pal::black, 0.35);
    cairo_fill(c.cr());
    c.textPath(t, x, y, size);
    c.setColor(colour);
    // Keeps the path so that the highlight below can stroke the same letters.
    cairo_fill_preserve(c.cr());
    c.setColor(pal::white, 0.5);
    // Line widths are in face units here, so dividing by px gives a hairline of 0.6 device pixels
    // at either coin size.
    cairo_set_line_width(c.cr(), 0.6 / px);
    cairo_stroke(c.cr());
}

void starRing(Canvas& c, int n, double radius, double size, Rgb colour, double from = 0,
              double to = 2 * M_PI) {
    for (int i = 0; i < n; ++i) {
        // Angles count clockwise from the top, because of the quarter turn subtracted. Each star
        // sits in the middle of its slot: with n = 12 over a full turn the first is 15 degrees
        // past the top and the rest follow 30 degrees apart.
        double a = from + (to - from) * (i + 0.5) / n - M_PI / 2;
        widgets::starPath(c, radius * std::cos(a), radius * std::sin(a), size, size * 0.45);
        c.setColor(colour);
        cairo_fill(c.cr());
    }
}

// One coin: its two output names, the metals of rim and face, and the emblem drawCoin calls once
// the face is painted.
struct Design {
    const char* file;
    const char* mini;
    Metal rim;
    Metal face;
    Emblem emblem;
};

// The jobs made in addCoinJobs keep references to these entries, so the table has to outlive them.
// The metals are copied in, which is why they are defined above it.
const Design kDesigns[] = {
    {"PX-KT-GTolvo_Zemba.png", "PX-KT-GTolvo_Zemba_Mini.png", kGold, kGold,
     [](Canvas& c, double px) {
         starRing(c, 8, 0.78, 0.07, darker(kGold.mid, 0.25));
         embossText(c, "Z", 0, 0.02, 1.25, rgb(200, 120, 20), px);
     }},
    {"PX-KT-GTolvo.png", "PX-KT-GTolvo_Mini.png", kGold, kBrass,
     [](Canvas& c, double) {
         cairo_t* cr = c.cr();
         c.circle(0, 0, 0.62);
         cairo_save(cr);
         // Clipping uses up the circle and trims the oversized rectangles to it. The band is 0.62
         // high, half of the 1.24 diameter.
         cairo_clip(cr);
         c.setColor(rgb(200, 30, 40));
         cairo_rectangle(cr, -1, -1, 2, 2);
         cairo_fill(cr);
         c.setColor(rgb(255, 196, 0));
         cairo_rectangle(cr, -1, -0.31, 2, 0.62);
         cairo_fill(cr);
         cairo_restore(cr);
         // The circle is built again after the restore, so the clip no longer cuts the ring: its
         // 0.07 stroke runs from 0.585 to 0.655.
         c.circle(0, 0, 0.62);
         c.setColor(darker(kGold.mid, 0.4));
         cairo_set_line_width(cr, 0.07);
         cairo_stroke(cr);
         // a little crown on the band
         cairo_new_path(cr);
         cairo_move_to(cr, -0.26, 0.16);
         cairo_line_to(cr, -0.3, -0.14);
         cairo_line_to(cr, -0.13, 0.0);
         cairo_line_to(cr, 0, -0.2);
         cairo_line_to(cr, 0.13, 0.0);
         cairo_line_to(cr, 0.3, -0.14);
         cairo_line_to(cr, 0.26, 0.16);
         cairo_close_path(cr);
         c.setColor(rgb(200, 30, 40));
         cairo_fill(cr);
     }},
    {"PX-KT-GTolvo-Brasil.png", "PX-KT-GTolvo_Brasil_Mini.png", kSilver, kSilver,
     [](Canvas& c, double) {
         cairo_t* cr = c.cr();
         // At 0.86 this disc is larger than the 0.83 face, so it hides the face metal right up to
         // the rim.
         c.circle(0, 0, 0.86);
         c.setColor(rgb(0, 150, 70));
         cairo_fill(cr);
         cairo_new_path(cr);
         cairo_move_to(cr, -0.78, 0);
         cairo_line_to(cr, 0, -0.52);
         cairo_line_to(cr, 0.78, 0);
         cairo_line_to(cr, 0, 0.52);
         cairo_close_path(cr);
         c.setColor(rgb(255, 210, 0));
         cairo_fill(cr);
         c.circle(0, 0, 0.33);
         c.setColor(rgb(20, 50, 140));
         cairo_fill(cr);
         cairo_new_path(cr);
         // Centred below the face, the arc bows upwards, with its highest point at y = 0.55 - 0.62
         // = -0.07.
         cairo_arc(cr, 0.1, 0.55, 0.62, -M_PI * 0.78, -M_PI * 0.3);
         c.setColor(pal::white);
         cairo_set_line_width(cr, 0.08);
         cairo_stroke(cr);
     }},
    {"PX-KT-GTolvo-Euro.png", "PX-KT-GTolvo_Euro_Mini.png", kSilver, kGold,
     [](Canvas& c, double px) {
         c.circle(0, 0, 0.62);
         // The gradient's centre is shifted up and left, so the disc looks lit from the same side
         // as the rim.
         c.radialGradient(-0.2, -0.2, 0.8, rgb(70, 110, 210), rgb(24, 50, 140));
         cairo_fill(c.cr());
         starRing(c, 12, 0.73, 0.075, rgb(255, 214, 60));
         embossText(c, "\xE2\x82\xAC", 0, 0.0, 0.8, rgb(255, 214, 60), px);
     }},
    {"PX-KT-GTolvo-Peso-Arg.png", "PX-KT-GTolvo-Peso-Arg_Mini.png", kSilver, kSilver,
     [](Canvas& c, double) {
         cairo_t* cr = c.cr();
         c.circle(0, 0, 0.86);
         cairo_save(cr);
         cairo_clip(cr);
         c.setColor(rgb(116, 172, 223));
         cairo_rectangle(cr, -1, -1, 2, 2);
         cairo_fill(cr);
         c.setColor(pal::white);
         cairo_rectangle(cr, -1, -0.29, 2, 0.58);
         cairo_fill(cr);
         cairo_restore(cr);
         // Sixteen rays, 22.5 degrees apart, alternating between a reach of 0.5 and 0.42. Their
         // bases lie at radius 0.2, so the 0.22 disc drawn afterwards hides the joins.
         for (int i = 0; i < 16; ++i) {
             double a = i * M_PI / 8;
             cairo_new_path(cr);
             cairo_move_to(cr, 0.2 * std::cos(a - 0.12), 0.2 * std::sin(a - 0.12));
             cairo_line_to(cr, (i % 2 ? 0.42 : 0.5) * std::cos(a), (i % 2 ? 0.42 : 0.5) * std::sin(a));
             cairo_line_to(cr, 0.2 * std::cos(a + 0.12), 0.2 * std::sin(a + 0.12));
             cairo_close_path(cr);
             c.setColor(rgb(246, 180, 14));
             cairo_fill(cr);
         }
         c.circle(0, 0, 0.22);
         c.setColor(rgb(246, 180, 14));
         cairo_fill_preserve(cr);
         c.setColor(rgb(133, 52, 11));
         cairo_set_line_width(cr, 0.04);
         cairo_stroke(cr);
     }},
    {"PX-KT-GTolvo-100JPY.png", "PX-KT-GTolvo-100JPY_Mini.png", kSilver, kSilver,
     [](Canvas& c, double px) {
         cairo_t* cr = c.cr();
         // The five circles overlap, as neighbouring centres are about 0.24 apart and each radius
         // is 0.17. They leave a small gap in the middle, which the 0.1 disc covers.
         for (int i = 0; i < 5; ++i) {
             double a = i * 2 * M_PI / 5 - M_PI / 2;
             c.circle(0.2 * std::cos(a), -0.22 + 0.2 * std::sin(a), 0.17);
             c.setColor(rgb(240, 130, 165));
             cairo_fill(cr);
         }
         c.circle(0, -0.22, 0.1);
         c.setColor(rgb(255, 220, 90));
         cairo_fill(cr);
         embossText(c, "100", 0, 0.5, 0.5, rgb(90, 96, 110), px);
     }},
    {"PX-KT-GTolvo-10CHY.png", "PX-KT-GTolvo-10CHY_Mini.png", kCopper, kCopper,
     [](Canvas& c, double px) {
         cairo_t* cr = c.cr();
         c.circle(0, 0, 0.8);
         c.setColor(darker(kCopper.mid, 0.3));
         cairo_set_line_width(cr, 0.05);
         cairo_stroke(cr);
         cairo_rectangle(cr, -0.22, -0.22, 0.44, 0.44);
         c.setColor(rgb(60, 26, 10));
         cairo_fill_preserve(cr);
         c.setColor(lighter(kCopper.mid, 0.4));
         cairo_set_line_width(cr, 0.06);
         cairo_stroke(cr);
         embossText(c, "10", 0, -0.5, 0.4, rgb(110, 40, 10), px);
         // Dots at the right, bottom and left; the top place belongs to the text. Comparing a with
         // M_PI / 2 is exact because a is a copy of that same value.
         for (double a : {0.0, M_PI / 2, M_PI}) {
             double r = a == M_PI / 2 ? 0.5 : 0.48;
             c.circle(r * std::cos(a), r * std::sin(a), 0.07);
             c.setColor(rgb(110, 40, 10));
             cairo_fill(cr);
         }
     }},
    {"PX-KT-GTolvo-USQuarter.png", "PX-KT-GTolvo-USQuarter_Mini.png", kSilver, kSilver,
     [](Canvas& c, double px) {
         cairo_t* cr = c.cr();
         c.circle(0, 0, 0.86);
         c.setColor(rgb(40, 70, 150));
         // A stroke this wide on radius 0.86 covers 0.78 to 0.94, so the ring overlaps both the
         // face edge and the reeding, and the stars run along its middle.
         cairo_set_line_width(cr, 0.16);
         cairo_stroke(cr);
         // The arc leaves out 72 degrees at the bottom. With 13 stars the seventh falls exactly at
         // the top.
         starRing(c, 13, 0.86, 0.06, pal::white, -M_PI * 0.8, M_PI * 0.8);
         embossText(c, "25\xC2\xA2", 0, 0.02, 0.62, rgb(40, 70, 150), px);
     }},
};

// Paints the coin from back to front in units where its radius is 1, so the same numbers serve the
// coin and its thumbnail. The context is restored at the end, leaving the caller's matrix and
// source as they were.
void drawCoin(Canvas& c, const Design& d, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    double px = r;  // device pixels per unit
    cairo_scale(cr, r, r);
    c.circle(0, 0, 1);
    c.setColor(d.rim.dark);
    cairo_fill(cr);
    metalDisc(c, 0.96, d.rim);
    // reeded edge
    int ticks = r > 40 ? 72 : 36;
    for (int i = 0; i < ticks; ++i) {
        double a = i * 2 * M_PI / ticks;
        cairo_new_path(cr);
        cairo_move_to(cr, 0.88 * std::cos(a), 0.88 * std::sin(a));
        cairo_line_to(cr, 0.95 * std::cos(a), 0.95 * std::sin(a));
        c.setColor(d.rim.dark, 0.5);
        cairo_set_line_width(cr, 1.0 / px);
        cairo_stroke(cr);
    }
    // The dark disc shows as a thin groove, 0.03 wide, around the face of 0.83.
    c.circle(0, 0, 0.86);
    c.setColor(d.rim.dark);
    cairo_fill(cr);
    cairo_save(cr);
    // Half a turn reverses the gradient, so the face is dark at the upper left and looks sunk into
    // the rim. The restore has to come before the emblem, or that would be upside down.
    cairo_rotate(cr, M_PI);
    metalDisc(c, 0.83, d.face);
    cairo_restore(cr);
    d.emblem(c, px);
    // shine
    c.circle(0, 0, 0.96);
    // The white fades out halfway along the gradient and stays clear beyond, so the gloss touches
    // just the upper left. It is drawn after the emblem so that it lies over it too.
    cairo_pattern_t* p = cairo_pattern_create_linear(-0.7, -0.9, 0.4, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

std::string bakeCoin(const Design& d) {
    Canvas c(64, 64);
    // A radius of 31.6 in a 64 pixel image leaves 0.4 pixels on each side for the smoothed edge.
    drawCoin(c, d, 32, 32, 31.6);
    return c.png();
}

std::string bakeMini(const Design& d) {
    Canvas c(176, 176);
    // The shadow must come before the coin. Its circle is centred at 92 and moved 4 further down,
    // so it ends up 10 pixels below the coin's centre at 86.
    c.circle(88, 92, 80);
    c.shadowFillPath(pal::cocoa, 0.45, 8, 0, 4);
    drawCoin(c, d, 88, 86, 80);
    return c.png();
}
}  // namespace

void addCoinJobs(Jobs& jobs) {
    for (const Design& d : kDesigns) {
        // One job writes both images. Capturing d by reference is fine because it refers to a
        // table entry, not to a loop copy.
        jobs.push_back({d.file, [&d](AssetSink& s) {
                            s.put(d.file, bakeCoin(d));
                            s.put(d.mini, bakeMini(d));
                        }});
    }
}
