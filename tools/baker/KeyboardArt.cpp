// The record keyboard's three pages. Geometry (design points, from the top):
// a 90-point name band (the name starts 175 from the left, the position is
// centred 55 from the right), four rows of 90-point keys in ten columns, and
// a 100-point strip whose right 100 x 100 square is the accept corner.
#include <string>

#include <cmath>

#include "tools/baker/Bake.h"
#include "tools/baker/Glyphs.h"
#include "tools/baker/Widgets.h"

namespace {
// The sizes depend on each other: ten cells of 90 make kW, and 90 + 4 * 90 + 100 makes kH.
constexpr int kW = 900, kH = 550, kBand = 90, kCell = 90, kAccept = 100;

enum class Key { Char, Shift, Page, Delete, Space, None };

// The legend is UTF-8 text, left empty for keys that show a pictogram instead.
struct Cell {
    Key kind;
    std::string legend;
};

// Key map of one page: [row][column]. Row 3 is the same on every page.
Cell cellAt(int page, int row, int col) {
    // The strings hold only single-byte characters, one per key, and differ in length. Columns
    // they do not cover have to be handled before indexing.
    static const char* chars[3][3] = {
        {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"},
        {"qwertyuiop", "asdfghjkl", "zxcvbnm"},
        {"1234567890", "-/*._:;()&", "#@+\"?!"},
    };
    // Column 0 and columns 6 to 9 are all delete keys on this row.
    if (row == 3) {
        if (col >= 1 && col <= 5) return {Key::Space, "space"};
        return {Key::Delete, ""};
    }
    if (row == 0) return {Key::Char, std::string(1, chars[page][0][col])};
    if (row == 1) {
        // The letter rows have nine entries, so column 9 is answered here; it would otherwise read
        // the string's terminator. These legends take two bytes and cannot come from the character
        // table.
        if (col == 9 && page == 0) return {Key::Char, "\xC3\x91"};
        if (col == 9 && page == 1) return {Key::Char, "\xC3\xB1"};
        return {Key::Char, std::string(1, chars[page][1][col])};
    }
    // row 2
    if (col == 8) return {Key::Page, page == 2 ? "ABC" : "123"};
    if (col == 9) return {Key::Delete, ""};
    // The symbol row has six entries, for columns 1 to 6; columns 0 and 7 are filled separately.
    if (page == 2) {
        if (col == 0) return {Key::Delete, ""};
        if (col == 7) return {Key::Char, "\xC3\xA7"};
        return {Key::Char, std::string(1, chars[2][2][col - 1])};
    }
    if (col == 0) return {Key::Shift, ""};
    // Column 0 is the shift key, so the letters start one column later: column 1 reads index 0 and
    // column 7 reads index 6.
    return {Key::Char, std::string(1, chars[page][2][col - 1])};
}

// Takes the whole cell and insets the key by 5 at each side, which leaves 10 between neighbours.
// In a cell 90 high the dark underside spans 7 to 87 and the face 4 to 83, so 4 points of dark
// show below the face.
void keyFace(Canvas& c, double x, double y, double w, double h, Rgb base) {
    cairo_t* cr = c.cr();
    c.roundedRect(x + 5, y + 7, w - 10, h - 10, 14);
    c.setColor(darker(base, 0.55));
    cairo_fill(cr);
    c.roundedRect(x + 5, y + 4, w - 10, h - 11, 14);
    c.verticalGradient(y, y + h, lighter(base, 0.45), base);
    cairo_fill(cr);
    c.roundedRect(x + 7, y + 6, w - 14, h - 15, 12);
    c.setColor(pal::white, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

std::string page(int p) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    // opaque everywhere: a visible page hides the pages below it
    c.verticalGradient(0, kH, rgb(120, 70, 36), rgb(80, 44, 22));
    cairo_paint(cr);
    // name band
    c.roundedRect(8, 8, kW - 16, kBand - 12, 16);
    c.setColor(pal::cream);
    cairo_fill(cr);
    c.roundedRect(8, 8, kW - 16, kBand - 12, 16);
    c.setColor(pal::orange);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    c.setColor(pal::brown);
    c.textCentered("NAME:", 90, kBand / 2.0, 34);
    cairo_new_path(cr);
    cairo_move_to(cr, 175, 70);
    cairo_line_to(cr, 770, 70);
    c.setColor(pal::sand);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    c.roundedRect(kW - 110, 14, 96, kBand - 24, 12);
    c.setColor(pal::gold, 0.6);
    cairo_fill(cr);
    // keys
    const Rgb letter = rgb(255, 236, 200), special = pal::tangerine, del = pal::coral;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 10; ++col) {
            Cell k = cellAt(p, row, col);
            double x = col * kCell, y = kBand + row * kCell;
            // The legend is raised by 2 because the key's face sits slightly above the middle of
            // its cell.
            double cx = x + kCell / 2.0, cy = y + kCell / 2.0 - 2;
            if (row == 3 && col >= 1 && col <= 5) {
                // The wide keys are painted once, at their first column, because a later face
                // would cover the legend. Space is five cells wide and its caption falls in column
                // 3, whose centre, 315, is also the key's centre.
                if (col == 1) keyFace(c, x, y, 5 * kCell, kCell, letter);
                if (col == 3) {
                    c.setColor(pal::brown);
                    c.textCentered("space", cx, cy, 34);
                }
                continue;
            }
            if (row == 3 && col >= 6) {
                if (col == 6) keyFace(c, x, y, 4 * kCell, kCell, del);
                // The key spans columns 6 to 9, from 540 to 900, so its centre is at 720, the
                // right edge of column 7.
                if (col == 7) drawGlyph(c, Glyph::Delete, x + kCell, cy, 70);
                continue;
            }
            switch (k.kind) {
            case Key::Char:
                keyFace(c, x, y, kCell, kCell, letter);
                c.setColor(pal::brown);
                c.textCentered(k.legend, cx, cy, 48);
                break;
            case Key::Shift:
                // Shift is highlighted in gold on page 0, the capitals page.
                keyFace(c, x, y, kCell, kCell, p == 0 ? pal::gold : special);
                drawGlyph(c, Glyph::Shift, cx, cy, 60);
                break;
            case Key::Page:
                keyFace(c, x, y, kCell, kCell, special);
                c.letters(k.legend, cx, cy, 30, pal::white, pal::cream, pal::cocoa, 2.5);
                break;
            case Key::Delete:
                keyFace(c, x, y, kCell, kCell, del);
                drawGlyph(c, Glyph::Delete, cx, cy, 62);
                break;
            default: break;
            }
        }
    }
    // bottom strip: a caption and the accept corner
    double sy = kBand + 4 * kCell;
    // The caption is centred on 400, the middle of the 800 points left of the accept corner.
    c.letters("NEW RECORD!", 400, sy + kAccept / 2.0, 52, pal::white, pal::gold, pal::cocoa, 4);
    keyFace(c, kW - kAccept, kH - kAccept, kAccept, kAccept, pal::leaf);
    return c.png();
}
}  // namespace

void addKeyboardJobs(Jobs& jobs) {
    // The page number selects the characters in cellAt: 0 for capitals, 1 for small letters, 2 for
    // digits and symbols. Each picture is drawn only when its job runs.
    jobs.push_back({"PX-KT-GTecladoTXT.png", [](AssetSink& s) { s.put("PX-KT-GTecladoTXT.png", page(0)); }});
    jobs.push_back({"PX-KT-GTecladoTXTMIN.png", [](AssetSink& s) { s.put("PX-KT-GTecladoTXTMIN.png", page(1)); }});
    jobs.push_back({"PX-KT-GTecladoSYM.png", [](AssetSink& s) { s.put("PX-KT-GTecladoSYM.png", page(2)); }});
}
