/*
 * Draws pictograms as vector paths, each in two passes: the whole shape in a thicker dark version,
 * then the fill over it, so that parts which touch share one outline. drawGlyph moves the origin
 * to the glyph's centre and gives drawPass a fresh Pen for each pass. The shape code lays paths in
 * fractions of the size s, with y growing downwards, and paints them through the pen, which picks
 * colour and width from the pass. Code that paints without the pen has to check the pass itself.
 */
#include "tools/baker/Glyphs.h"

#include <cmath>

namespace {
// Each glyph is drawn twice: pass 0 lays the dark outline, pass 1 the fill.
struct Pen {
    Canvas& c;
    int pass;
    // Rim width on one side of the shape, in the same units as the glyph size.
    double outline;
    Rgb fill, dark;

    void colour() { c.setColor(pass == 0 ? dark : fill); }
    // A stroke is centred on its path, so the dark pass adds the rim twice: width 10 with outline
    // 3 is laid 16 wide, leaving 3 visible on each side. The stroke consumes the path.
    void stroke(double width) {
        colour();
        cairo_set_line_width(c.cr(), pass == 0 ? width + 2 * outline : width);
        cairo_stroke(c.cr());
    }
    // In the dark pass the edge is stroked at twice the rim width; the inner half ends up under
    // the fill and the outer half shows. The path has to be preserved by that stroke for the fill
    // that follows.
    void fillPath() {
        colour();
        if (pass == 0) {
            cairo_set_line_width(c.cr(), 2 * outline);
            cairo_stroke_preserve(c.cr());
        }
        cairo_fill(c.cr());
    }
};

// Only lays the path; the caller paints it. Any earlier path is dropped, so it must be painted
// first. The barbs are turned 2.5 radians from the pointing direction: with len 10 pointing right,
// the tip is 5.5 ahead of (x, y) and the barbs are about 8 behind and 6 to either side.
void arrowHead(cairo_t* cr, double x, double y, double angle, double len) {
    double a1 = angle + 2.5, a2 = angle - 2.5;
    cairo_new_path(cr);
    cairo_move_to(cr, x + len * 0.55 * std::cos(angle), y + len * 0.55 * std::sin(angle));
    cairo_line_to(cr, x + len * std::cos(a1), y + len * std::sin(a1));
    cairo_line_to(cr, x + len * std::cos(a2), y + len * std::sin(a2));
    cairo_close_path(cr);
}

// The cone's mouth lies on x = 0, which leaves the right half free for the sound waves.
void speaker(Pen& p, double s) {
    cairo_t* cr = p.c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, -0.36 * s, -0.12 * s);
    cairo_line_to(cr, -0.2 * s, -0.12 * s);
    cairo_line_to(cr, 0.0, -0.3 * s);
    cairo_line_to(cr, 0.0, 0.3 * s);
    cairo_line_to(cr, -0.2 * s, 0.12 * s);
    cairo_line_to(cr, -0.36 * s, 0.12 * s);
    cairo_close_path(cr);
    p.fillPath();
}

void note(Pen& p, double s) {
    cairo_t* cr = p.c.cr();
    double w = s * 0.07;
    // two heads, two stems, a beam
    for (double x : {-0.2, 0.2}) {
        cairo_save(cr);
        // The right head sits 0.06 s higher than the left, in step with the rising beam.
        cairo_translate(cr, x * s - 0.06 * s, 0.24 * s + (x > 0 ? -0.06 * s : 0));
        cairo_rotate(cr, -0.4);
        cairo_scale(cr, 0.11 * s, 0.08 * s);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The path keeps its scaled and tilted shape after the restore. Painting only now keeps
        // the pen round; under the scale the outline would be squashed along with the head.
        cairo_restore(cr);
        p.fillPath();
    }
    cairo_new_path(cr);
    // Both stems and the beam are a single open line, running up the left, across, and down the
    // right.
    cairo_move_to(cr, -0.2 * s + 0.035 * s, 0.22 * s);
    cairo_line_to(cr, -0.2 * s + 0.035 * s, -0.22 * s);
    cairo_line_to(cr, 0.2 * s + 0.035 * s, -0.3 * s);
    cairo_line_to(cr, 0.2 * s + 0.035 * s, 0.16 * s);
    p.stroke(w);
}

void slash(Pen& p, double s) {
    cairo_t* cr = p.c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, -0.34 * s, -0.34 * s);
    cairo_line_to(cr, 0.34 * s, 0.34 * s);
    // The fill is swapped for red and put back, so whatever the same pen paints next keeps its own
    // colour. The dark pass is unaffected, as it uses p.dark.
    Rgb keep = p.fill;
    p.fill = rgb(232, 60, 50);
    p.stroke(s * 0.09);
    p.fill = keep;
}

void magnifier(Pen& p, double s, bool plus) {
    cairo_t* cr = p.c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0.12 * s, 0.12 * s);
    cairo_line_to(cr, 0.34 * s, 0.34 * s);
    // The handle starts about 0.255 s from the lens centre, within the ring's band of 0.18 s to
    // 0.26 s, so the two join without a gap and the handle stays out of the lens.
    p.stroke(s * 0.13);
    cairo_new_path(cr);
    cairo_arc(cr, -0.06 * s, -0.06 * s, 0.22 * s, 0, 2 * M_PI);
    p.stroke(s * 0.08);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.17 * s, -0.06 * s);
    cairo_line_to(cr, 0.05 * s, -0.06 * s);
    // The upright joins the same path as the bar, so one stroke paints both. They cross at the
    // lens centre, (-0.06 s, -0.06 s).
    if (plus) {
        cairo_move_to(cr, -0.06 * s, -0.17 * s);
        cairo_line_to(cr, -0.06 * s, 0.05 * s);
    }
    p.stroke(s * 0.065);
}

// dir must be 1 or -1: it mirrors the x coordinates, so 1 points right and -1 points left.
void chevronArrow(Pen& p, double s, double dir) {
    cairo_t* cr = p.c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, -0.28 * s * dir, -0.1 * s);
    cairo_line_to(cr, 0.02 * s * dir, -0.1 * s);
    cairo_line_to(cr, 0.02 * s * dir, -0.28 * s);
    cairo_line_to(cr, 0.32 * s * dir, 0.0);
    cairo_line_to(cr, 0.02 * s * dir, 0.28 * s);
    cairo_line_to(cr, 0.02 * s * dir, 0.1 * s);
    cairo_line_to(cr, -0.28 * s * dir, 0.1 * s);
    cairo_close_path(cr);
    p.fillPath();
}

void drawPass(Pen& p, Glyph g, double s) {
    cairo_t* cr = p.c.cr();
    switch (g) {
    case Glyph::Back: {
        cairo_new_path(cr);
        cairo_arc(cr, 0.02 * s, 0.02 * s, 0.24 * s, -M_PI / 2, M_PI / 2);
        // The arc ends at (0.02 s, 0.26 s), so this continues it as a level line to the left.
        cairo_line_to(cr, -0.2 * s, 0.26 * s);
        p.stroke(s * 0.11);
        arrowHead(cr, -0.3 * s, -0.22 * s, M_PI, 0.26 * s);
        cairo_new_path(cr);
        cairo_move_to(cr, -0.34 * s, -0.22 * s);
        cairo_line_to(cr, -0.12 * s, -0.4 * s);
        cairo_line_to(cr, -0.12 * s, -0.04 * s);
        cairo_close_path(cr);
        p.fillPath();
        cairo_new_path(cr);
        cairo_move_to(cr, -0.14 * s, -0.22 * s);
        cairo_line_to(cr, 0.04 * s, -0.22 * s);
        p.stroke(s * 0.11);
        break;
    }
    case Glyph::Restart: {
        // Angles grow clockwise on screen because y points down. The arc runs from -54 to 225
        // degrees, leaving an 81 degree gap at the top.
        double a0 = -M_PI * 0.3, a1 = M_PI * 1.25;
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0.02 * s, 0.25 * s, a0, a1);
        p.stroke(s * 0.1);
        double hx = 0.25 * s * std::cos(a1), hy = 0.02 * s + 0.25 * s * std::sin(a1);
        // A quarter turn past a1 is the arc's direction of travel, so the head points up and to
        // the right. It is nudged 0.04 s on each axis along that direction.
        arrowHead(cr, hx + 0.04 * s, hy - 0.04 * s, a1 + M_PI / 2, 0.24 * s);
        p.fillPath();
        break;
    }
    case Glyph::Play:
        cairo_new_path(cr);
        cairo_move_to(cr, -0.18 * s, -0.3 * s);
        cairo_line_to(cr, 0.32 * s, 0.0);
        cairo_line_to(cr, -0.18 * s, 0.3 * s);
        cairo_close_path(cr);
        p.fillPath();
        break;
    case Glyph::Pause:
        for (double x : {-0.17, 0.07}) {
            p.c.roundedRect(x * s, -0.28 * s, 0.1 * s, 0.56 * s, 0.03 * s);
            p.fillPath();
        }
        break;
    case Glyph::ZoomIn: magnifier(p, s, true); break;
    case Glyph::ZoomOut: magnifier(p, s, false); break;
    case Glyph::Power:
        cairo_new_path(cr);
        // The arc runs from -54 to 234 degrees, so its 72 degree gap is centred on the top, where
        // the upright bar passes through.
        cairo_arc(cr, 0, 0.03 * s, 0.25 * s, -M_PI * 0.3, M_PI * 1.3);
        p.stroke(s * 0.1);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -0.33 * s);
        cairo_line_to(cr, 0, 0.0);
        p.stroke(s * 0.1);
        break;
    case Glyph::Info:
        p.c.circle(0, -0.24 * s, 0.075 * s);
        p.fillPath();
        p.c.roundedRect(-0.065 * s, -0.1 * s, 0.13 * s, 0.42 * s, 0.04 * s);
        p.fillPath();
        break;
    case Glyph::SoundOn:
    case Glyph::SoundOff:
        cairo_save(cr);
        // With waves the speaker moves left by 0.08 s to balance them; muted, it stays centred.
        // The restore brings the origin back before the slash is drawn.
        cairo_translate(cr, g == Glyph::SoundOn ? -0.08 * s : 0.0, 0);
        speaker(p, s);
        if (g == Glyph::SoundOn) {
            for (int i = 0; i < 2; ++i) {
                cairo_new_path(cr);
                // The waves have radii 0.16 s and 0.29 s and open 0.8 radians above and below the
                // axis.
                cairo_arc(cr, 0.02 * s, 0, (0.16 + 0.13 * i) * s, -0.8, 0.8);
                p.stroke(s * 0.065);
            }
        }
        cairo_restore(cr);
        if (g == Glyph::SoundOff) slash(p, s);
        break;
    case Glyph::MusicOn: note(p, s); break;
    case Glyph::MusicOff:
        note(p, s);
        slash(p, s);
        break;
    case Glyph::Next: chevronArrow(p, s, 1); break;
    case Glyph::Prev: chevronArrow(p, s, -1); break;
    case Glyph::Tick:
        cairo_new_path(cr);
        cairo_move_to(cr, -0.27 * s, 0.0);
        cairo_line_to(cr, -0.08 * s, 0.2 * s);
        cairo_line_to(cr, 0.28 * s, -0.22 * s);
        p.stroke(s * 0.13);
        break;
    case Glyph::Spin:
        for (double dir : {-1.0, 1.0}) {
            cairo_new_path(cr);
            // The left arc runs from about 112 to 248 degrees and the right one from about -68 to
            // 68. Both turn clockwise, each with an arrow head at its end, leaving gaps at top and
            // bottom.
            double a0 = dir < 0 ? M_PI * 0.62 : -M_PI * 0.38;
            cairo_arc(cr, 0, 0, 0.28 * s, a0, a0 + M_PI * 0.76);
            p.stroke(s * 0.08);
            double a = a0 + M_PI * 0.76;
            arrowHead(cr, 0.28 * s * std::cos(a), 0.28 * s * std::sin(a), a + M_PI / 2, 0.2 * s);
            p.fillPath();
        }
        p.c.circle(0, 0, 0.11 * s);
        p.fillPath();
        break;
    case Glyph::Accelerate:
        for (int i = 0; i < 2; ++i) {
            // The first chevron is centred on 0.12 s and the second on -0.14 s, above it.
            double y = (0.12 - 0.26 * i) * s;
            cairo_new_path(cr);
            cairo_move_to(cr, -0.26 * s, y + 0.16 * s);
            cairo_line_to(cr, 0, y - 0.08 * s);
            cairo_line_to(cr, 0.26 * s, y + 0.16 * s);
            p.stroke(s * 0.12);
        }
        break;
    case Glyph::Brake:
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 0.2 * s, 0, 2 * M_PI);
        p.stroke(s * 0.09);
        for (double dir : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 0.34 * s, dir < 0 ? M_PI * 0.75 : -M_PI * 0.25,
                      dir < 0 ? M_PI * 1.25 : M_PI * 0.25);
            p.stroke(s * 0.07);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -0.1 * s);
        cairo_line_to(cr, 0, 0.03 * s);
        p.stroke(s * 0.07);
        p.c.circle(0, 0.11 * s, 0.035 * s);
        p.fillPath();
        break;
    case Glyph::Shift:
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -0.34 * s);
        cairo_line_to(cr, 0.3 * s, 0.0);
        cairo_line_to(cr, 0.13 * s, 0.0);
        cairo_line_to(cr, 0.13 * s, 0.3 * s);
        cairo_line_to(cr, -0.13 * s, 0.3 * s);
        cairo_line_to(cr, -0.13 * s, 0.0);
        cairo_line_to(cr, -0.3 * s, 0.0);
        cairo_close_path(cr);
        p.fillPath();
        break;
    case Glyph::Page:
        for (int i = 0; i < 2; ++i) {
            double o = (i == 0 ? -0.08 : 0.08) * s;
            p.c.roundedRect(-0.2 * s + o, -0.26 * s + o, 0.34 * s, 0.44 * s, 0.04 * s);
            p.fillPath();
        }
        break;
    case Glyph::Delete:
        cairo_new_path(cr);
        cairo_move_to(cr, -0.38 * s, 0);
        cairo_line_to(cr, -0.16 * s, -0.22 * s);
        cairo_line_to(cr, 0.36 * s, -0.22 * s);
        cairo_line_to(cr, 0.36 * s, 0.22 * s);
        cairo_line_to(cr, -0.16 * s, 0.22 * s);
        cairo_close_path(cr);
        p.fillPath();
        // The cross is drawn in the fill pass alone, since the fill would cover anything laid in
        // the dark pass. It sets colour and width directly because the pen would use the fill
        // colour here.
        if (p.pass == 1) {
            cairo_new_path(cr);
            cairo_move_to(cr, -0.02 * s, -0.1 * s);
            cairo_line_to(cr, 0.2 * s, 0.1 * s);
            cairo_move_to(cr, 0.2 * s, -0.1 * s);
            cairo_line_to(cr, -0.02 * s, 0.1 * s);
            p.c.setColor(p.dark);
            cairo_set_line_width(cr, s * 0.06);
            cairo_stroke(cr);
        }
        break;
    }
}
}  // namespace

void drawGlyph(Canvas& c, Glyph g, double cx, double cy, double size, Rgb fill, Rgb outline) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int pass = 0; pass < 2; ++pass) {
        // The rim scales with the glyph: size 100 gives 3.5 on each side.
        Pen p{c, pass, size * 0.035, fill, outline};
        drawPass(p, g, size);
    }
    cairo_restore(cr);
}
