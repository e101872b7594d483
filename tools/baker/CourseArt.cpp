// Course pictures and their thumbnails, drawn from the course tables.
#include <cmath>
#include <iterator>

#include "race/TablasCursos.h"
#include "tools/baker/Bake.h"
#include "tools/baker/CourseArt.h"
#include "tools/baker/Widgets.h"

namespace tc = TablasCursos;
using course::px;
using course::py;
using course::Theme;

namespace {
// Chooses the pattern drawn by texture(); Neon also gets its own band and outline widths in
// drawPlatform.
enum class Texture { Grass, Planks, Neon, Sandstone, TombStone, Moss, Metal };

// Colours of a course's platforms: top and bottom feed the vertical gradient, band marks the
// rolling edges, and texture() derives its line and dot colours from bottom or band.
struct Style {
    Rgb top, bottom, outline, band;
    Texture texture;
};

struct Course {
    const char* picture;
    const char* mini;
    Theme theme;
    Style style;
};

// The position in this table is the course number, used for the platform, rule and start tables as
// well, so entries must stay in the same order as those.
const Course kCourses[] = {
    {"PX-KT-GEStart.png", "PX-KT-GEStart_Mini.png", Theme::Park,
     {rgb(176, 116, 64), rgb(120, 74, 38), rgb(70, 40, 20), rgb(104, 190, 60), Texture::Grass}},
    {"PX-KT-GEWarm-up.png", "PX-KT-GEWarm-up_Mini.png", Theme::Meadow,
     {rgb(190, 120, 60), rgb(136, 78, 34), rgb(70, 38, 16), rgb(236, 180, 110), Texture::Planks}},
    {"PX-KT-GEClassic.png", "PX-KT-GEClassic_Mini.png", Theme::Arcade,
     {rgb(70, 40, 120), rgb(40, 20, 80), rgb(255, 90, 200), rgb(90, 240, 255), Texture::Neon}},
    {"PX-KT-GEPyramid.png", "PX-KT-GEPyramid_Mini.png", Theme::Desert,
     {rgb(240, 198, 120), rgb(200, 150, 80), rgb(120, 80, 36), rgb(255, 222, 150), Texture::Sandstone}},
    {"PX-KT-GEOhMummy.png", "PX-KT-GEOhMummy_Mini.png", Theme::Tomb,
     {rgb(240, 200, 120), rgb(196, 146, 72), rgb(56, 32, 12), rgb(255, 226, 140), Texture::TombStone}},
    {"PX-KT-GEJungle.png", "PX-KT-GEJungle_Mini.png", Theme::Jungle,
     {rgb(150, 110, 70), rgb(98, 70, 42), rgb(46, 30, 16), rgb(84, 170, 50), Texture::Moss}},
    {"PX-KT-GEAstroR.png", "PX-KT-GEAstroR_Mini.png", Theme::Asteroids,
     {rgb(200, 206, 218), rgb(120, 128, 146), rgb(40, 44, 60), rgb(255, 196, 40), Texture::Metal}},
    {"PX-KT-GESpace.png", "PX-KT-GESpace_Mini.png", Theme::Space,
     {rgb(186, 196, 214), rgb(104, 114, 138), rgb(30, 34, 52), rgb(120, 220, 255), Texture::Metal}},
};
// Catches a missing or extra entry at compile time. It compares counts alone, so two swapped rows
// would still compile.
static_assert(std::size(kCourses) == tc::NUM_CURSOS, "one picture per course");

void quadPath(cairo_t* cr, int course, int i) {
    // Four x, y corner pairs in course units; px and py turn them into picture coordinates.
    const float (*q)[2] = tc::plataformas[course][i];
    cairo_new_path(cr);
    cairo_move_to(cr, px(q[0][0]), py(q[0][1]));
    for (int k = 1; k < 4; ++k) cairo_line_to(cr, px(q[k][0]), py(q[k][1]));
    cairo_close_path(cr);
}

void allQuadsPath(cairo_t* cr, int course) {
    // All platforms go into a single path, so one shadow call serves them all and overlapping
    // platforms do not darken the shadow twice.
    cairo_new_path(cr);
    for (int i = 0; i < tc::numeroPlataformas(course); ++i) {
        const float (*q)[2] = tc::plataformas[course][i];
        cairo_move_to(cr, px(q[0][0]), py(q[0][1]));
        for (int k = 1; k < 4; ++k) cairo_line_to(cr, px(q[k][0]), py(q[k][1]));
        cairo_close_path(cr);
    }
}

// Strokes the edges of a quad that face upwards (the ground the coin rolls on).
void upperEdges(cairo_t* cr, int course, int i) {
    const float (*q)[2] = tc::plataformas[course][i];
    // This just collects the edges as separate segments in a fresh path; the caller sets colour
    // and width and does the stroking.
    cairo_new_path(cr);
    for (int k = 0; k < 4; ++k) {
        const float* a = q[k];
        const float* b = q[(k + 1) % 4];
        // counter-clockwise corners (y up): the outward normal is (dy, -dx)
        double dx = b[0] - a[0], dy = b[1] - a[1];
        double len = std::hypot(dx, dy);
        // Repeated corners give an edge of no length, which has no direction and would divide by
        // zero below.
        if (len <= 0) continue;
        double ny = -dx / len;
        // ny is the cosine of the slope, so edges tilted less than 60 degrees count as ground. A
        // top edge from (10, 5) to (0, 5) has dx = -10 and ny = 1; the bottom edge, running the
        // other way, has ny = -1 and is left out.
        if (ny > 0.5) {
            cairo_move_to(cr, px(a[0]), py(a[1]));
            cairo_line_to(cr, px(b[0]), py(b[1]));
        }
    }
}

// Covers the whole bounding box and relies on the caller's clip to trim it to the platform.
// Starting points are rounded down to a multiple of the step, so patterns follow one grid across
// the picture instead of starting afresh at each platform. The current path must be empty on
// entry.
void texture(Canvas& c, Texture t, double x0, double y0, double x1, double y1, const Style& s) {
    cairo_t* cr = c.cr();
    switch (t) {
    case Texture::Sandstone:
    case Texture::TombStone: {
        double bh = t == Texture::Sandstone ? 14 : 18, bw = bh * 2.2;
        c.setColor(darker(s.bottom, 0.35), 0.7);
        cairo_set_line_width(cr, 1.5);
        int row = 0;
        // Starts at or above the box: y0 = 100 with rows of 14 gives 98, so the first row is
        // partly clipped rather than missing.
        for (double y = std::floor(y0 / bh) * bh; y < y1; y += bh, ++row) {
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x1, y);
            // Odd rows shift by half a brick, 15.4 of 30.8 for Sandstone. The row count begins at
            // 0 for each platform.
            double off = (row % 2) * bw / 2;
            for (double x = std::floor(x0 / bw) * bw + off; x < x1; x += bw) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + bh);
            }
        }
        cairo_stroke(cr);
        break;
    }
    case Texture::Planks: {
        c.setColor(darker(s.bottom, 0.3), 0.55);
        cairo_set_line_width(cr, 1.2);
        for (double y = std::floor(y0 / 8) * 8; y < y1; y += 8) {
            cairo_move_to(cr, x0, y + 4);
            for (double x = x0; x < x1; x += 24)
                cairo_line_to(cr, x + 24, y + 4 + 1.2 * std::sin(x * 0.05 + y));
        }
        cairo_stroke(cr);
        c.setColor(darker(s.bottom, 0.45), 0.8);
        // Upright joints every 90 pixels separate the boards.
        for (double x = std::floor(x0 / 90) * 90; x < x1; x += 90) {
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x, y1);
        }
        cairo_stroke(cr);
        break;
    }
    case Texture::Metal: {
        // Rivets sit at the centres of 40 pixel cells: x0 = 130 gives 120 + 20 = 140. The small
        // white dot, set up and left, makes each look raised.
        for (double x = std::floor(x0 / 40) * 40 + 20; x < x1; x += 40) {
            for (double y = std::floor(y0 / 40) * 40 + 20; y < y1; y += 40) {
                c.circle(x, y, 2.2);
                c.setColor(darker(s.bottom, 0.4));
                cairo_fill(cr);
                c.circle(x - 0.6, y - 0.6, 1.0);
                c.setColor(pal::white, 0.7);
                cairo_fill(cr);
            }
        }
        break;
    }
    case Texture::Moss:
    case Texture::Grass: {
        c.setColor(darker(s.bottom, 0.25), 0.5);
        for (double x = std::floor(x0 / 23) * 23; x < x1; x += 23) {
            for (double y = std::floor(y0 / 17) * 17; y < y1; y += 17) {
                // Shifts each row by an amount computed from y, which breaks up the grid yet
                // repeats exactly on every run: 3.1 at y = 17, 6.2 at y = 34.
                double ox = std::fmod(y * 7.3, 11.0);
                c.circle(x + ox, y + 6, 1.8);
                cairo_fill(cr);
            }
        }
        break;
    }
    case Texture::Neon:
        c.setColor(s.band, 0.12);
        cairo_set_line_width(cr, 1);
        for (double x = std::floor(x0 / 12) * 12; x < x1; x += 12) {
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x, y1);
        }
        cairo_stroke(cr);
        break;
    }
}

void drawPlatform(Canvas& c, int course, int i, const Style& s) {
    cairo_t* cr = c.cr();
    quadPath(cr, course, i);
    double x0, y0, x1, y1;
    // The extents have to be read now, since the clip below uses up the path. They set the range
    // of the gradient and the texture.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    cairo_clip(cr);
    c.verticalGradient(y0, y1, s.top, s.bottom);
    cairo_paint(cr);
    texture(c, s.texture, x0, y0, x1, y1, s);
    // the rolling surface: a band along the upward edges
    double band = s.texture == Texture::Neon ? 4 : 7;
    upperEdges(cr, course, i);
    c.setColor(s.band);
    // The stroke is centred on the edge and the clip hides its outer half, hence the doubling: 14
    // wide colours 7 pixels inwards. The outline drawn later covers the outermost part of that.
    cairo_set_line_width(cr, band * 2);
    cairo_stroke(cr);
    upperEdges(cr, course, i);
    c.setColor(lighter(s.band, 0.5), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // outline, kept inside the platform
    quadPath(cr, course, i);
    c.setColor(s.outline);
    cairo_set_line_width(cr, s.texture == Texture::Neon ? 5 : 3.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints one course in two stages: the backdrop with finish, trap, start ring and shadows is faded
// as a whole, and the platforms follow. scaleAlpha changes every pixel already on the canvas, so
// whatever must keep its full alpha has to be drawn after it.
void drawCourse(Canvas& c, int course) {
    const Course& k = kCourses[course];
    cairo_t* cr = c.cr();
    course::drawBackdrop(c, k.theme);
    const tc::ReglasCurso& rules = tc::reglas[course];
    // The finish is either a ship's track or a fixed box, as the course's rules say.
    if (rules.metaNave) course::shipTrack(c, tc::naves[course]);
    else course::finishBox(c, rules.meta);
    if (rules.zonaTrampa) course::trapWeb(c, tc::ZONA_TRAMPA);
    course::startRing(c, tc::xInicial[course], tc::Y_INICIAL);
    // platform shadows
    allQuadsPath(cr, course);
    cairo_save(cr);
    cairo_translate(cr, 5, 7);
    c.shadowFillPath(pal::black, 0.35, 8, 0, 0);
    cairo_restore(cr);
    // everything so far is backdrop: never fully opaque
    c.scaleAlpha(course::kBackdropAlpha);
    for (int i = 0; i < tc::numeroPlataformas(course); ++i) drawPlatform(c, course, i, k.style);
}

// Shrinks a finished picture into a framed card of 256 by 192. The frame is built from nested
// rounded boxes, each painted over the last: shadow, dark edge, gold border 3 pixels in, and the
// picture 9 pixels in.
std::string miniFrom(Canvas& picture) {
    Canvas m(256, 192);
    cairo_t* cr = m.cr();
    double x = 6, y = 4, w = 244, h = 178;
    m.roundedRect(x, y, w, h, 16);
    m.shadowFillPath(pal::cocoa, 0.5, 6, 0, 4);
    m.roundedRect(x, y, w, h, 16);
    m.setColor(pal::cocoa);
    cairo_fill(cr);
    m.roundedRect(x + 3, y + 3, w - 6, h - 6, 13);
    m.verticalGradient(y, y + h, pal::gold, pal::orange);
    cairo_fill(cr);
    double ix = x + 9, iy = y + 9, iw = w - 18, ih = h - 18;
    m.roundedRect(ix, iy, iw, ih, 8);
    cairo_save(cr);
    cairo_clip(cr);
    // Course pictures have a translucent backdrop, so an opaque cream ground keeps the shadow and
    // frame from showing through.
    m.setColor(pal::cream);
    cairo_paint(cr);
    cairo_translate(cr, ix, iy);
    // Fits the picture to the 226 by 160 opening, scaling width and height separately. The source
    // is set after this because cairo fixes a source's position by the matrix in force at that
    // moment.
    cairo_scale(cr, iw / course::kWidth, ih / course::kHeight);
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    // The filter belongs to the current source, so it has to follow the call that sets it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // The clip used up the earlier box, so it is built again for the inner line, now unclipped and
    // at normal scale.
    m.roundedRect(ix, iy, iw, ih, 8);
    m.setColor(pal::cocoa, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return m.png();
}

std::string comingSoon() {
    // Drawn at full course size so that miniFrom can treat it like any other picture; the large
    // version itself is not saved.
    Canvas c(course::kWidth, course::kHeight);
    c.verticalGradient(0, course::kHeight, rgb(120, 96, 140), rgb(60, 44, 80));
    cairo_paint(c.cr());
    for (int i = 0; i < 9; ++i) {
        // Nine stars, 100 apart, climbing in threes through y = 600, 560 and 520. The lettering
        // comes later and lies on top of them.
        double x = 110 + i * 100, y = 600 - (i % 3) * 40;
        widgets::starPath(c, x, y, 14, 6);
        c.setColor(pal::gold, 0.5);
        cairo_fill(c.cr());
    }
    c.letters("?", 512, 300, 300, pal::white, pal::gold, pal::cocoa, 10);
    c.letters("COMING SOON", 512, 560, 110, pal::white, pal::gold, pal::cocoa, 7);
    return miniFrom(c);
}
}  // namespace

void addCourseJobs(Jobs& jobs) {
    for (int i = 0; i < tc::NUM_CURSOS; ++i) {
        // i is captured by value, as the job may run after the loop has ended. The course is drawn
        // once and the thumbnail is made from that same canvas, so the two cannot differ.
        jobs.push_back({kCourses[i].picture, [i](AssetSink& s) {
                            Canvas c(course::kWidth, course::kHeight);
                            drawCourse(c, i);
                            s.put(kCourses[i].picture, c.png());
                            s.put(kCourses[i].mini, miniFrom(c));
                        }});
    }
    jobs.push_back({"PX-KT-GEComing-soon_Mini.png",
                    [](AssetSink& s) { s.put("PX-KT-GEComing-soon_Mini.png", comingSoon()); }});
}
