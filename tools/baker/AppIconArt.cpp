// The application icon the desktop shows in its menus: a gold coin rolling
// down a tilted wooden track on a sky tile, at every size the icon theme
// asks for. It is drawn once per size (not scaled), so the small one stays
// crisp.
#include <cmath>
#include <string>

#include "tools/baker/Bake.h"
#include "tools/baker/Canvas.h"

namespace {
const int kSizes[] = {48, 128, 256};

void tilePath(Canvas& c, double s) { c.roundedRect(s * 0.06, s * 0.06, s * 0.88, s * 0.88, s * 0.2); }

void tile(Canvas& c, double s) {
    c.roundedRect(s * 0.06, s * 0.08, s * 0.88, s * 0.88, s * 0.2);
    c.shadowFillPath(pal::cocoa, 0.45, std::max(1.5, s * 0.03), 0, s * 0.015);
    tilePath(c, s);
    c.verticalGradient(s * 0.06, s * 0.94, pal::sky, lighter(pal::teal, 0.15));
    cairo_fill(c.cr());
}

// The track, falling to the right, with its light top edge.
void track(Canvas& c, double s) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, s * 0.5, s * 0.66);
    cairo_rotate(cr, 0.32);
    c.roundedRect(-s * 0.46, 0, s * 0.92, s * 0.11, s * 0.03);
    c.verticalGradient(0, s * 0.11, lighter(pal::brown, 0.35), pal::brown);
    cairo_fill(cr);
    c.roundedRect(-s * 0.46, 0, s * 0.92, s * 0.025, s * 0.012);
    c.setColor(lighter(pal::sand, 0.3));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The coin resting on the track, with a T stamped on its face and a few
// speed lines behind it.
void coin(Canvas& c, double s) {
    cairo_t* cr = c.cr();
    const double cx = s * 0.44, cy = s * 0.4, r = s * 0.23;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.5, s * 0.035));
    c.setColor(pal::white, 0.8);
    for (int i = 0; i < 3; ++i) {
        double y = cy - r * 0.5 + i * r * 0.5, x = cx - r * 1.15 - (i == 1 ? s * 0.03 : 0);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - s * 0.12, y - s * 0.04);
        cairo_stroke(cr);
    }
    c.circle(cx, cy + r * 0.08, r);
    c.shadowFillPath(pal::cocoa, 0.4, std::max(1.5, s * 0.03), 0, 0);
    c.circle(cx, cy, r);
    c.setColor(rgb(150, 96, 20));
    cairo_fill(cr);
    c.circle(cx, cy, r * 0.88);
    c.radialGradient(cx - r * 0.35, cy - r * 0.4, r * 1.5, rgb(255, 236, 150), rgb(226, 160, 40));
    cairo_fill(cr);
    c.circle(cx, cy, r * 0.7);
    c.setColor(rgb(190, 120, 20), 0.7);
    cairo_set_line_width(cr, std::max(1.0, s * 0.012));
    cairo_stroke(cr);
    c.textPath("T", cx, cy, r * 1.05);
    c.setColor(rgb(180, 100, 10));
    cairo_fill(cr);
}

std::string drawAppIcon(int size) {
    Canvas c(size, size);
    double s = size;
    tile(c, s);
    // everything else stays on the tile
    tilePath(c, s);
    cairo_clip(c.cr());
    track(c, s);
    coin(c, s);
    return c.png();
}
}  // namespace

std::string appIconFile(int size) { return "tolvo-" + std::to_string(size) + ".png"; }

void addAppIconJobs(Jobs& jobs) {
    for (int size : kSizes) {
        jobs.push_back({appIconFile(size), [size](AssetSink& s) { s.put(appIconFile(size), drawAppIcon(size)); }});
    }
}
