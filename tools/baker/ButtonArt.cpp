// Lettered buttons: the three big menu buttons and the difficulty buttons.
#include <cmath>

#include "tools/baker/Bake.h"
#include "tools/baker/Glyphs.h"
#include "tools/baker/Widgets.h"

namespace {
// Play, Star and Kid go to the left of the word, Stars1 to Stars3 put that many stars to its
// right, and Dots replaces the word.
enum class Badge { None, Play, Star, Kid, Stars1, Stars2, Stars3, Dots };

struct Button {
    const char* file;
    const char* word;
    Rgb base;
    Badge badge;
    int w, h;
};

const Button kButtons[] = {
    {"PX-KT-BPlay.png", "PLAY", pal::leaf, Badge::Play, 300, 110},
    {"PX-KT-BScores.png", "SCORES", pal::gold, Badge::Star, 300, 110},
    {"PX-KT-BKids.png", "KIDS", pal::sky, Badge::Kid, 300, 110},
    {"PX-KT-BNivelEasy.png", "EASY", pal::leaf, Badge::Stars1, 260, 90},
    {"PX-KT-BNivelMedium.png", "MEDIUM", pal::orange, Badge::Stars2, 260, 90},
    {"PX-KT-BNivelTolvo.png", "TOLVO", pal::berry, Badge::Stars3, 260, 90},
    {"PX-KT-BNivelCambio.png", "", rgb(200, 170, 140), Badge::Dots, 260, 90},
};

void star(Canvas& c, double cx, double cy, double r) {
    widgets::starPath(c, cx, cy, r, r * 0.45);
    c.setColor(pal::cocoa);
    // The outline is stroked first and straddles the edge. The fill then covers its inner half,
    // leaving 0.14 r visible outside.
    cairo_set_line_width(c.cr(), r * 0.28);
    cairo_stroke_preserve(c.cr());
    c.verticalGradient(cy - r, cy + r, rgb(255, 240, 140), pal::gold);
    cairo_fill(c.cr());
}

// Draws the badge in a square of side s left of the word; returns its width.
double badge(Canvas& c, Badge b, double x, double cy, double s) {
    switch (b) {
    case Badge::Play: drawGlyph(c, Glyph::Play, x + s / 2, cy, s); return s;
    case Badge::Star: star(c, x + s / 2, cy, s * 0.36); return s;
    case Badge::Kid: {
        // a small smiling face
        double r = s * 0.32, cx = x + s / 2;
        c.circle(cx, cy, r);
        c.setColor(pal::cocoa);
        cairo_set_line_width(c.cr(), r * 0.25);
        cairo_stroke_preserve(c.cr());
        c.setColor(rgb(255, 220, 120));
        cairo_fill(c.cr());
        c.setColor(pal::cocoa);
        c.circle(cx - r * 0.35, cy - r * 0.2, r * 0.12);
        cairo_fill(c.cr());
        c.circle(cx + r * 0.35, cy - r * 0.2, r * 0.12);
        cairo_fill(c.cr());
        cairo_new_path(c.cr());
        // With y pointing down, angles from 0.5 to pi - 0.5 trace the lower part of the circle,
        // which gives a smile.
        cairo_arc(c.cr(), cx, cy + r * 0.05, r * 0.5, 0.5, M_PI - 0.5);
        cairo_set_line_width(c.cr(), r * 0.14);
        cairo_stroke(c.cr());
        return s;
    }
    default: return 0;
    }
}

std::string drawButton(const Button& b) {
    Canvas c(b.w, b.h);
    // The body starts at y = 3 and leaves 11 pixels below it: a height of 110 gives bh = 96.
    double m = 5, bh = b.h - 14;
    widgets::buttonBody(c, m, 3, b.w - 2 * m, bh, bh * 0.42, b.base);
    double cy = 3 + bh / 2;
    if (b.badge == Badge::Dots) {
        for (int i = -1; i <= 1; ++i) {
            c.circle(b.w / 2.0 + i * 34, cy, 9);
            c.setColor(pal::white, 0.9);
            cairo_fill(c.cr());
        }
        return c.png();
    }
    // Zero here means the badge goes before the word, in the layout at the end.
    int stars = b.badge == Badge::Stars1 ? 1 : b.badge == Badge::Stars2 ? 2 : b.badge == Badge::Stars3 ? 3 : 0;
    double size = bh * 0.56;
    if (stars > 0) {
        // On a 260 by 90 button the word may take 0.62 * 260 = 161.2, which leaves room for the
        // gap of 10 and three stars of 76 * 0.26, about 59.
        size = c.fitSize(b.word, bh * 0.5, b.w * 0.62);
        double wordW = c.textWidth(b.word, size);
        double starsW = stars * bh * 0.26;
        double x0 = (b.w - wordW - starsW - 10) / 2;
        c.letters(b.word, x0 + wordW / 2, cy, size, pal::white, rgb(255, 236, 200), pal::cocoa, 3);
        // Each star has a slot of 0.26 bh, twice its radius, so the first centre lies half a slot
        // past the gap.
        for (int i = 0; i < stars; ++i)
            star(c, x0 + wordW + 10 + bh * 0.13 + i * bh * 0.26, cy, bh * 0.13);
        return c.png();
    }
    double badgeS = bh * 0.62;
    // The limit holds back the badge, both margins and 40 pixels of air: on a 300 by 110 button
    // that leaves 300 - 10 - 59.5 - 40, about 190. Badge, gap of 8 and word are then centred as
    // one group.
    size = c.fitSize(b.word, size, b.w - 2 * m - badgeS - 40);
    double wordW = c.textWidth(b.word, size);
    double x0 = (b.w - wordW - badgeS - 8) / 2;
    badge(c, b.badge, x0, cy, badgeS);
    c.letters(b.word, x0 + badgeS + 8 + wordW / 2, cy, size, pal::white, rgb(255, 236, 200), pal::cocoa, 3.5);
    return c.png();
}
}  // namespace

void addButtonJobs(Jobs& jobs) {
    for (const Button& b : kButtons) {
        // Capturing b by reference works because it names an element of kButtons, which outlives
        // the jobs; a table local to this function would not.
        jobs.push_back({b.file, [&b](AssetSink& s) { s.put(b.file, drawButton(b)); }});
    }
}
