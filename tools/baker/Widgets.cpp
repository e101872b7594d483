/*
 * Paints the shared controls as stacks of layers on a Canvas, from back to front: shadow, dark
 * edge, gradient body, then light rim and, on buttons, gloss. Cairo's fill and stroke consume the
 * current path, so the shapes are laid down again for each layer unless a preserving call keeps
 * them. Button proportions follow the height or radius, while the panel uses fixed widths. The
 * star differs from the rest: it only leaves a path for the caller to paint.
 */
#include "tools/baker/Widgets.h"

#include <cmath>

namespace widgets {

void buttonBody(Canvas& c, double x, double y, double w, double h, double radius, Rgb base) {
    cairo_t* cr = c.cr();
    double blur = std::max(3.0, h * 0.07);
    c.roundedRect(x, y + h * 0.04, w, h, radius);
    c.shadowFillPath(pal::cocoa, 0.45, blur, 0, h * 0.05);
    // dark edge
    c.roundedRect(x, y, w, h, radius);
    c.setColor(darker(base, 0.45));
    cairo_fill(cr);
    // body
    double e = std::max(2.0, h * 0.035);
    c.roundedRect(x + e, y + e, w - 2 * e, h - 2 * e, radius - e);
    c.verticalGradient(y, y + h, lighter(base, 0.35), darker(base, 0.12));
    cairo_fill(cr);
    // light rim
    double rim = e * 1.6;
    c.roundedRect(x + rim, y + rim, w - 2 * rim, h - 2 * rim, radius - rim);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.35);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, e * 0.9);
    cairo_stroke(cr);
    // The context holds its own reference to the pattern, so this gives up only the local one;
    // without it the pattern would leak.
    cairo_pattern_destroy(p);
    // gloss on the upper half
    c.roundedRect(x + rim * 1.5, y + rim * 1.3, w - 3 * rim, h * 0.42, radius * 0.8);
    p = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.04);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void roundBody(Canvas& c, double cx, double cy, double r, Rgb base) {
    cairo_t* cr = c.cr();
    c.circle(cx, cy + r * 0.05, r);
    c.shadowFillPath(pal::cocoa, 0.45, std::max(3.0, r * 0.14), 0, r * 0.08);
    c.circle(cx, cy, r);
    c.setColor(darker(base, 0.45));
    cairo_fill(cr);
    double e = std::max(2.0, r * 0.07);
    c.circle(cx, cy, r - e);
    // The highlight sits up and to the left, half a radius from the middle, as if lit from there.
    c.radialGradient(cx - r * 0.3, cy - r * 0.4, r * 1.6, lighter(base, 0.4), darker(base, 0.15));
    cairo_fill(cr);
    c.circle(cx, cy, r - e * 1.7);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.35);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, e * 0.8);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    // gloss
    cairo_save(cr);
    // A unit circle drawn under a stretched transform gives an ellipse 1.24 r wide and 0.72 r
    // high. Cairo fixes the path's points as they are added, so the transform can be restored
    // before the gradient is set, which keeps the gradient in ordinary coordinates.
    cairo_translate(cr, cx, cy - r * 0.42);
    cairo_scale(cr, r * 0.62, r * 0.36);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    p = cairo_pattern_create_linear(0, cy - r * 0.8, 0, cy);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void panel(Canvas& c, double x, double y, double w, double h, double radius, Rgb frame, Rgb fill) {
    cairo_t* cr = c.cr();
    c.roundedRect(x, y + 4, w, h, radius);
    c.shadowFillPath(pal::cocoa, 0.5, 10, 0, 6);
    c.roundedRect(x, y, w, h, radius);
    c.verticalGradient(y, y + h, lighter(frame, 0.2), darker(frame, 0.2));
    cairo_fill(cr);
    c.roundedRect(x, y, w, h, radius);
    c.setColor(darker(frame, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The frame is 12 units wide whatever the panel's size, so w and h must be greater than 24.
    // The inner corners follow the outer ones but keep a radius of at least 4.
    double b = 12;
    c.roundedRect(x + b, y + b, w - 2 * b, h - 2 * b, std::max(4.0, radius - b));
    c.verticalGradient(y + b, y + h - b, lighter(fill, 0.5), fill);
    cairo_fill_preserve(cr);
    c.setColor(darker(frame, 0.35), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // light rim on the frame
    c.roundedRect(x + 3.5, y + 3.5, w - 7, h - 7, radius - 3);
    c.setColor(pal::white, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void ribbon(Canvas& c, double x, double y, double w, double h, Rgb base) {
    cairo_t* cr = c.cr();
    double tail = h * 0.6;
    // folded ends behind
    for (int side = 0; side < 2; ++side) {
        double ex = side == 0 ? x : x + w - tail * 1.4;
        double dir = side == 0 ? 1 : -1;
        double ox = side == 0 ? ex : ex + tail * 1.4;
        cairo_new_path(cr);
        cairo_move_to(cr, ox, y + h * 0.25);
        cairo_line_to(cr, ox + dir * tail * 1.4, y + h * 0.25);
        cairo_line_to(cr, ox + dir * tail * 1.4, y + h);
        cairo_line_to(cr, ox, y + h);
        cairo_line_to(cr, ox + dir * tail * 0.5, y + h * 0.62);
        cairo_close_path(cr);
        c.setColor(darker(base, 0.3));
        cairo_fill_preserve(cr);
        c.setColor(darker(base, 0.6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The band is drawn after the ends to lie over them. It takes only 78% of the height, so the
    // ends show below it, and w must be greater than 1.2 h to leave it any width.
    double bx = x + tail, bw = w - 2 * tail, bh = h * 0.78;
    c.roundedRect(bx, y, bw, bh, h * 0.12);
    c.shadowFillPath(pal::cocoa, 0.4, 6, 0, 4);
    c.roundedRect(bx, y, bw, bh, h * 0.12);
    c.verticalGradient(y, y + bh, lighter(base, 0.3), darker(base, 0.1));
    cairo_fill_preserve(cr);
    c.setColor(darker(base, 0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    c.roundedRect(bx + 4, y + 4, bw - 8, bh - 8, h * 0.1);
    c.setColor(pal::white, 0.4);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void starPath(Canvas& c, double cx, double cy, double outer, double inner, double rotation) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Subtracting a quarter turn points the first tip upwards, as y grows downwards. The ten
        // points are 36 degrees apart, even ones on the outer radius and odd ones on the inner;
        // rotation is in radians.
        double a = rotation - M_PI / 2 + i * M_PI / 5;
        double r = i % 2 == 0 ? outer : inner;
        double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

}  // namespace widgets
