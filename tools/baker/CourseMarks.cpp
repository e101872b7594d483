// Course markings drawn into the backdrop: the finish, the ship's rail, the
// trap zone and the coin's start point.
#include <algorithm>
#include <cmath>

#include "tools/baker/CourseArt.h"

namespace tc = TablasCursos;

namespace course {
namespace {
const double kDashFinish[] = {10, 6};
// Dash patterns are on and off lengths in picture pixels, here 14 drawn and 8 skipped.
// cairo_set_dash is passed a count of 2, which has to match the array length.
const double kDashTrack[] = {14, 8};
const double kDashStart[] = {8, 6};
}  // namespace

// The finish box: a checkered floor between two posts under a banner, all
// drawn under the platforms.
void finishBox(Canvas& c, const tc::Caja& box) {
    cairo_t* cr = c.cr();
    // py flips the axis, so yMax gives the top edge: yMin 100 and yMax 200 become y1 = 718 and y0
    // = 668.
    double x0 = px(box.xMin), x1 = px(box.xMax), y0 = py(box.yMax), y1 = py(box.yMin);
    double cell = 10;
    cairo_save(cr);
    // The clip trims the squares that run past the right and bottom edges and rounds the corners.
    // The save and restore around it let the posts and banner be drawn outside the box.
    c.roundedRect(x0, y0, x1 - x0, y1 - y0, 6);
    cairo_clip(cr);
    // A box 25 pixels wide gets three columns, the last spanning 20 to 30 and clipped at 25.
    for (int r = 0; y0 + r * cell < y1; ++r) {
        for (int k = 0; x0 + k * cell < x1; ++k) {
            cairo_rectangle(cr, x0 + k * cell, y0 + r * cell, cell, cell);
            c.setColor((r + k) % 2 ? pal::white : pal::cocoa, 0.25);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // posts
    for (double x : {x0, x1}) {
        // The white core sits 2 pixels inside the dark post on every side, so the order matters:
        // dark first, then white.
        c.roundedRect(x - 4, y0 - 8, 8, y1 - y0 + 8, 3);
        c.setColor(pal::cocoa);
        cairo_fill(cr);
        c.roundedRect(x - 2, y0 - 6, 4, y1 - y0 + 4, 2);
        c.setColor(pal::white);
        cairo_fill(cr);
    }
    // banner
    double bw = std::max(x1 - x0 + 16, 96.0), bx = (x0 + x1 - bw) / 2, by = y0 - 34;
    // The banner overhangs the box by 8 on each side but is never narrower than 96. A box 60 wide
    // would give 76, so it takes 96 and starts 18 left of x0.
    c.roundedRect(bx, by, bw, 28, 8);
    c.shadowFillPath(pal::black, 0.35, 4, 0, 3);
    c.roundedRect(bx, by, bw, 28, 8);
    c.verticalGradient(by, by + 28, lighter(pal::coral, 0.2), darker(pal::coral, 0.15));
    cairo_fill_preserve(cr);
    c.setColor(pal::cocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    c.letters("FINISH", bx + bw / 2, by + 14, 19, pal::white, pal::cream, pal::cocoa, 2);
}

// The rail the ship glides along (courses that end at the ship).
void shipTrack(Canvas& c, const tc::NaveCurso& n) {
    cairo_t* cr = c.cr();
    double y = py(tc::Y_NAVE);
    // minimo and maximo are fractions of the picture width, not course units, so they bypass px():
    // 0.25 lands at 256.
    double xa = n.minimo * course::kWidth, xb = n.maximo * course::kWidth;
    c.roundedRect(xa - 60, y - 42, xb - xa + 120, 84, 20);
    c.setColor(rgb(120, 220, 255), 0.12);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, xa - 50, y + 34);
    cairo_line_to(cr, xb + 50, y + 34);
    c.setColor(rgb(120, 220, 255), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_set_dash(cr, kDashTrack, 2, 0);
    cairo_stroke(cr);
    // The dash setting stays on the shared context, so it is cleared before later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (double x : {xa - 50, xb + 50}) {
        c.roundedRect(x - 5, y + 20, 10, 28, 3);
        c.setColor(rgb(255, 196, 40));
        cairo_fill(cr);
    }
    c.letters("FINISH: CATCH THE SHIP!", (xa + xb) / 2, y - 58, 18, pal::white, rgb(160, 230, 255),
              rgb(20, 30, 60), 2.5);
}

// The trap zone (a timed race loses control there): a spider's web.
void trapWeb(Canvas& c, const tc::Caja& box) {
    cairo_t* cr = c.cr();
    double x0 = px(box.xMin), x1 = px(box.xMax), y0 = py(box.yMax), y1 = py(box.yMin);
    // Half the shorter side keeps the web inside the box: 200 by 120 pixels gives r = 60.
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::min(x1 - x0, y1 - y0) / 2;
    const int spokes = 10;
    c.setColor(pal::white, 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_new_path(cr);
    for (int i = 0; i < spokes; ++i) {
        double a = i * 2 * M_PI / spokes;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    for (int ring = 1; ring <= 5; ++ring) {
        double rr = r * ring / 5.0;
        // The loop includes i == spokes to return to the starting angle and close the ring. Odd
        // vertices are pulled in to 0.92 for the sag, so the spoke count must stay even or the
        // last vertex would miss the first.
        for (int i = 0; i <= spokes; ++i) {
            double a = i * 2 * M_PI / spokes;
            double sag = i % 2 ? 0.92 : 1.0;
            if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            else cairo_line_to(cr, cx + rr * sag * std::cos(a), cy + rr * sag * std::sin(a));
        }
    }
    // Spokes and rings are stroked as one path, so the translucent white does not build up where
    // they cross.
    cairo_stroke(cr);
    // the spider
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r * 0.35, y0 - 4);
    cairo_line_to(cr, cx + r * 0.35, cy - r * 0.35);
    c.setColor(pal::white, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    double sx = cx + r * 0.35, sy = cy - r * 0.35 + 8;
    c.setColor(rgb(40, 30, 40));
    cairo_set_line_width(cr, 2);
    // Four legs a side start at the body's centre, their first segments changing y by -6, -2, 2
    // and 6 before each foot drops 5. The body is drawn afterwards and covers the roots.
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 4; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, sx, sy);
            cairo_rel_line_to(cr, side * 9, -6 + k * 4);
            cairo_rel_line_to(cr, side * 4, 5);
            cairo_stroke(cr);
        }
    c.circle(sx, sy, 6);
    cairo_fill(cr);
    for (int eye = -1; eye <= 1; eye += 2) {
        c.circle(sx + eye * 2, sy - 2, 1.3);
        c.setColor(pal::white);
        cairo_fill(cr);
    }
}

// Takes the start point in course units, but the radius of 38 is in picture pixels. The fill
// preserves the path so that the dashed stroke follows the same circle.
void startRing(Canvas& c, double startX, double startY) {
    cairo_t* cr = c.cr();
    double x = px(startX), y = py(startY);
    c.circle(x, y, 38);
    c.setColor(pal::white, 0.25);
    cairo_fill_preserve(cr);
    c.setColor(pal::white, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_set_dash(cr, kDashStart, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace course
