/*
 * Wraps a cairo ARGB surface with path, colour, text and shadow helpers, and turns the finished
 * pixels into PNG bytes. Drawing runs through one shared context: a path helper replaces the
 * current path, a colour or gradient helper sets the source, and the caller then fills or strokes,
 * so a source must be set before text is filled. Shadows take a detour through a temporary mask
 * blurred by repeated box averages. Code that touches pixel bytes directly flushes the surface
 * first and marks it dirty afterwards, so cairo's view and the memory agree.
 */
#include "tools/baker/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/baker/Fonts.h"

Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) { return mix(c, pal::white, t); }
Rgb darker(Rgb c, double t) { return mix(c, pal::black, t); }

namespace {
// Cairo calls this for each chunk of encoded data; closure is the string owned by png(), which
// grows chunk by chunk.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// One horizontal or vertical box pass over `count` samples `step` bytes apart.
void boxLine(unsigned char* p, int count, int step, int r, std::vector<int>& tmp) {
    // The samples are copied first because the results overwrite p in place, and later windows
    // still need the original values. count must be at least 1, or the clamps below get an empty
    // range.
    tmp.assign(count, 0);
    for (int i = 0; i < count; ++i) tmp[i] = p[i * step];
    int window = 2 * r + 1;
    long sum = 0;
    for (int i = -r; i <= r; ++i) sum += tmp[std::clamp(i, 0, count - 1)];
    for (int i = 0; i < count; ++i) {
        // Adding half the window rounds to nearest. With r = 1, samples 0 0 90 0 0 have a sum of
        // 90 at index 1, so (90 + 1) / 3 = 30.
        p[i * step] = static_cast<unsigned char>((sum + window / 2) / window);
        // Slides the window one sample on, so the cost does not depend on r. Past either end the
        // edge sample is repeated.
        sum += tmp[std::clamp(i + r + 1, 0, count - 1)] - tmp[std::clamp(i - r, 0, count - 1)];
    }
}
}  // namespace

void blurSurface(cairo_surface_t* s, int radius) {
    if (radius < 1) return;
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    int channels = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8 ? 1 : 4;
    // Each pass uses half the radius, since three passes together spread a pixel by 3 * r. A
    // radius of 5 gives r = 2, a window of 5 and a reach of 6 pixels.
    int r = std::max(1, radius / 2);
    std::vector<int> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int c = 0; c < channels; ++c) {
            // Channels are interleaved, so a row steps by the pixel size and a column by the
            // stride, which may include padding.
            for (int y = 0; y < h; ++y) boxLine(data + y * stride + c, w, channels, r, tmp);
            for (int x = 0; x < w; ++x) boxLine(data + x * channels + c, h, stride, r, tmp);
        }
    }
    cairo_surface_mark_dirty(s);
}

// surface_ is declared before cr_, so it already exists when the context is created on it. Hinting
// is off so that text measures scale evenly with size, which fitSize relies on.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::string Canvas::png() {
    std::string out;
    cairo_surface_flush(surface_);
    cairo_surface_write_to_png_stream(surface_, appendBytes, &out);
    return out;
}

void Canvas::roundedRect(double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so the corner arcs cannot overlap: a 34 by 10 box
    // with r = 7 gets 5.
    r = std::min({r, w / 2, h / 2});
    cairo_new_path(cr_);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::circle(double cx, double cy, double r) {
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

void Canvas::setColor(Rgb c, double alpha) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha); }

void Canvas::verticalGradient(double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr_, p);
    // The context holds its own reference to the pattern, so this drops just the local one.
    cairo_pattern_destroy(p);
}

void Canvas::radialGradient(double cx, double cy, double r, Rgb inner, Rgb outer, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, alpha);
    cairo_set_source(cr_, p);
    cairo_pattern_destroy(p);
}

void Canvas::shadowFillPath(Rgb color, double alpha, double blur, double dx, double dy) {
    cairo_path_t* path = cairo_copy_path(cr_);
    cairo_matrix_t m;
    // The mask has the canvas's size and takes over its matrix, so the copied path lands on the
    // same pixels.
    cairo_get_matrix(cr_, &m);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_);
    cairo_t* mc = cairo_create(mask);
    cairo_set_matrix(mc, &m);
    cairo_new_path(mc);
    cairo_append_path(mc, path);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    blurSurface(mask, static_cast<int>(std::lround(blur)));
    cairo_save(cr_);
    // Without the identity matrix the mask would be transformed a second time. It also makes dx
    // and dy device pixels, as blur is.
    cairo_identity_matrix(cr_);
    setColor(color, alpha);
    cairo_mask_surface(cr_, mask, dx, dy);
    cairo_restore(cr_);
    cairo_surface_destroy(mask);
    cairo_path_destroy(path);
    cairo_new_path(cr_);
}

void Canvas::selectFont(Font font, double size) {
    cairo_set_font_face(cr_, font == Font::Mono ? fonts::mono() : fonts::hand());
    cairo_set_font_size(cr_, size);
}

namespace {
// Offset that puts a text's ink centre horizontally and the capital
// letters' centre vertically on the given point.
void centreOrigin(cairo_t* cr, const std::string& s, double cx, double cy, double& x,
                  double& y) {
    cairo_text_extents_t e, cap;
    cairo_text_extents(cr, s.c_str(), &e);
    // Height is taken from a capital H and not from the text, so strings with and without
    // descenders share a baseline for the same cy. The font must already be selected.
    cairo_text_extents(cr, "H", &cap);
    x = cx - (e.x_bearing + e.width / 2);
    y = cy - (cap.y_bearing + cap.height / 2);
}
}  // namespace

void Canvas::textCentered(const std::string& utf8, double cx, double cy, double size, Font font) {
    textPath(utf8, cx, cy, size, font);
    cairo_fill(cr_);
}

void Canvas::textPath(const std::string& utf8, double cx, double cy, double size, Font font) {
    selectFont(font, size);
    double x, y;
    centreOrigin(cr_, utf8, cx, cy, x, y);
    cairo_new_path(cr_);
    cairo_move_to(cr_, x, y);
    cairo_text_path(cr_, utf8.c_str());
}

double Canvas::textWidth(const std::string& utf8, double size, Font font) {
    selectFont(font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, utf8.c_str(), &e);
    return e.width;
}

double Canvas::fitSize(const std::string& utf8, double size, double maxWidth, Font font) {
    double w = textWidth(utf8, size, font);
    // Ink width grows in proportion to size: 200 wide at size 40 with a limit of 150 gives 40 *
    // 150 / 200 = 30.
    return w > maxWidth ? size * maxWidth / w : size;
}

void Canvas::letters(const std::string& utf8, double cx, double cy, double size, Rgb fillTop,
                     Rgb fillBottom, Rgb outline, double outlineWidth, Font font) {
    textPath(utf8, cx, cy, size, font);
    double x0, y0, x1, y1;
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    cairo_path_t* path = cairo_copy_path(cr_);
    // soft drop shadow
    shadowFillPath(pal::black, 0.35, size * 0.08, 0, size * 0.06);
    // shadowFillPath used up the path, so the saved copy is put back for outline and fill.
    cairo_append_path(cr_, path);
    setColor(outline);
    // The stroke straddles the glyph edge and the fill then covers its inner half, leaving
    // outlineWidth visible outside.
    cairo_set_line_width(cr_, outlineWidth * 2);
    cairo_stroke_preserve(cr_);
    verticalGradient(y0, y1, fillTop, fillBottom);
    cairo_fill(cr_);
    cairo_path_destroy(path);
}

void Canvas::scaleAlpha(double f) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        unsigned char* row = data + y * stride;
        // Pixels are premultiplied, so all four bytes scale alike. f must lie within 0..1 to keep
        // the result in a byte; 255 at f = 0.5 becomes 128.
        for (int i = 0; i < width_ * 4; ++i) row[i] = static_cast<unsigned char>(row[i] * f + 0.5);
    }
    cairo_surface_mark_dirty(surface_);
}
