// Panels: popups, selection columns, score tables and titles.
#include <cmath>

#include "tools/baker/Bake.h"
#include "tools/baker/Rng.h"
#include "tools/baker/Widgets.h"

namespace {
std::string popup(bool congrat) {
    int w = congrat ? 620 : 560, h = 340;
    Canvas c(w, h);
    widgets::panel(c, 8, 6, w - 16, h - 20, 36, congrat ? pal::gold : pal::orange);
    if (congrat) {
        // The fixed seed scatters the same confetti in every bake.
        Rng rng(7);
        cairo_t* cr = c.cr();
        const Rgb colours[] = {pal::coral, pal::teal, pal::leaf, pal::orange, pal::plum};
        for (int i = 0; i < 40; ++i) {
            // Each piece takes x, then y, and a third number for its angle only if it is kept.
            // Changing the clear zone or the order of these calls therefore moves the pieces that
            // follow. On the 620 x 340 image the clear zone is x 60 to 560 and y 58 to 248, so
            // fewer than 40 pieces may be drawn.
            double x = rng.range(30, w - 30), y = rng.range(26, h - 40);
            // keep the middle clear for the texts
            if (std::fabs(y - h * 0.45) < 95 && x > 60 && x < w - 60) continue;
            // The rectangle is centred on the origin, so it turns about its own middle. Without
            // the save and restore, each piece's shift and turn would add to the next one's.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rng.range(0, M_PI));
            cairo_rectangle(cr, -5, -2.5, 10, 5);
            c.setColor(colours[i % 5], 0.8);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        for (double x : {44.0, static_cast<double>(w) - 44}) {
            widgets::starPath(c, x, 48, 20, 9);
            c.setColor(pal::gold);
            // Keeps the star's path for the outline below; a plain fill would clear it and leave
            // nothing to stroke.
            cairo_fill_preserve(cr);
            c.setColor(pal::cocoa);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
    return c.png();
}

std::string selectionPanel() {
    Canvas c(310, 560);
    cairo_t* cr = c.cr();
    widgets::panel(c, 6, 4, 298, 546, 30, pal::orange);
    // header band for the column title
    c.roundedRect(20, 16, 270, 62, 18);
    // The gradient runs from the band's top at 16 to its foot at 16 + 62 = 78, so these numbers
    // must move with the rectangle.
    c.verticalGradient(16, 78, rgb(255, 226, 130), pal::gold);
    cairo_fill_preserve(cr);
    c.setColor(darker(pal::gold, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c.png();
}

std::string highScorePanel() {
    const int w = 984, h = 570;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    widgets::panel(c, 6, 4, w - 12, h - 18, 36, pal::orange);
    // left column: course and difficulty
    c.roundedRect(24, 20, 326, h - 52, 24);
    c.setColor(pal::sand, 0.55);
    cairo_fill(cr);
    c.letters("TOP 10", 187, 30, 24, pal::white, pal::gold, pal::cocoa, 2.5);
    // ten row stripes matching the rows' spacing at the design size
    for (int i = 0; i < 10; ++i) {
        // The rows' centres run from 48.2 to 48.2 + 51.2 * 9 = 509. Stripes 44 high leave gaps of
        // 7.2, and the last one ends at 531, inside the panel's foot at 556.
        double cy = 48.2 + 51.2 * i;
        // Starts 22 px right of the left column, which ends at 24 + 326 = 350, and ends at 960,
        // the same 24 px from the edge as that column.
        c.roundedRect(372, cy - 22, w - 396, 44, 14);
        c.setColor(i % 2 ? pal::white : pal::sand, i % 2 ? 0.45 : 0.5);
        cairo_fill(cr);
    }
    return c.png();
}

std::string nameBanner() {
    Canvas c(200, 44);
    cairo_t* cr = c.cr();
    c.roundedRect(2, 2, 196, 38, 16);
    c.shadowFillPath(pal::cocoa, 0.4, 4, 0, 2);
    // The outline is built again so that the fill does not depend on what the shadow call leaves
    // of the path.
    c.roundedRect(2, 2, 196, 38, 16);
    c.verticalGradient(2, 40, rgb(200, 96, 50), rgb(140, 56, 30));
    cairo_fill_preserve(cr);
    c.setColor(pal::cocoa);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Inset by 3 px with the radius cut from 16 to 13, which keeps the light line parallel to the
    // border round the corners.
    c.roundedRect(5, 5, 190, 32, 13);
    c.setColor(pal::white, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c.png();
}

std::string bestPanel() {
    // Three blocks of name, difficulty and time, 0.14 of the window's height
    // apart (107.5 px at the design height), the panel centred on the middle
    // block's difficulty; the frame's screen holds the first name's top and
    // the last time's foot with room to spare.
    const int w = 236, h = 352;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    widgets::panel(c, 4, 5, w - 8, h - 10, 24, pal::orange);
    const Rgb medals[] = {rgb(255, 214, 90), rgb(220, 224, 232), rgb(226, 160, 100)};
    for (int k = 0; k < 3; ++k) {
        // The centres come out at 66.5, 174 and 281.5. Blocks 96 high leave 11.5 px between them,
        // so a taller block or a smaller step soon makes them touch.
        double cy = h / 2.0 - 2 + 107.5 * (k - 1);
        c.roundedRect(18, cy - 48, 200, 96, 16);
        c.setColor(medals[k], 0.45);
        cairo_fill(cr);
    }
    return c.png();
}

std::string hallOfFame() {
    Canvas c(560, 60);
    widgets::ribbon(c, 4, 2, 552, 56, pal::coral);
    c.letters("HALL OF FAME", 280, 23, 30, pal::white, rgb(255, 236, 200), pal::cocoa, 3);
    return c.png();
}
}  // namespace

// Nothing is drawn here: each job holds a function that draws and encodes its image when it is
// called with a sink.
void addPanelJobs(Jobs& jobs) {
    jobs.push_back({"PX-KT-GFondoPop-Up.png", [](AssetSink& s) { s.put("PX-KT-GFondoPop-Up.png", popup(false)); }});
    jobs.push_back({"PX-KT-GFondoPop-Up-Congrat.png",
                    [](AssetSink& s) { s.put("PX-KT-GFondoPop-Up-Congrat.png", popup(true)); }});
    jobs.push_back({"PX-KT-GPanelSeleccion.png",
                    [](AssetSink& s) { s.put("PX-KT-GPanelSeleccion.png", selectionPanel()); }});
    jobs.push_back({"PX-KT-GPanelHS.png", [](AssetSink& s) { s.put("PX-KT-GPanelHS.png", highScorePanel()); }});
    // One job puts three images but carries the name of the first alone.
    jobs.push_back({"PX-KT-GPanelBest.png", [](AssetSink& s) {
                        s.put("PX-KT-GPanelBest.png", bestPanel());
                        s.put("PX-KT-GPanelNombreEscen.png", nameBanner());
                        s.put("PX-KT-GHallOfFame.png", hallOfFame());
                    }});
}
