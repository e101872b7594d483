/*
 * Keeps the two font paths in process-wide strings and turns them into cairo faces, one pair per
 * thread. A thread loads both files on its first call to hand() or mono() and reuses them
 * afterwards. setFiles() must therefore finish before any thread asks for a face: the strings have
 * no lock, and faces already loaded ignore new paths.
 */
#include "tools/baker/Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

namespace {
std::string gHand;
std::string gMono;

struct ThreadFonts {
    FT_Library lib = nullptr;
    cairo_font_face_t* hand = nullptr;
    cairo_font_face_t* mono = nullptr;

    ThreadFonts() {
        if (FT_Init_FreeType(&lib) != 0) {
            std::fprintf(stderr, "baker: cannot start FreeType\n");
            std::exit(1);
        }
        hand = load(gHand);
        mono = load(gMono);
    }
    // The faces live as long as the thread; the process ends right after.
    cairo_font_face_t* load(const std::string& file) {
        FT_Face face = nullptr;
        // Face index 0 is the first face in the file; failure ends the whole process.
        if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) {
            std::fprintf(stderr, "baker: cannot read font %s\n", file.c_str());
            std::exit(1);
        }
        return cairo_ft_font_face_create_for_ft_face(face, 0);
    }
};

ThreadFonts& local() {
    thread_local ThreadFonts fonts;
    return fonts;
}
}  // namespace

namespace fonts {
void setFiles(const std::string& hand, const std::string& mono) {
    gHand = hand;
    gMono = mono;
}
const std::string& handFile() { return gHand; }
const std::string& monoFile() { return gMono; }
cairo_font_face_t* hand() { return local().hand; }
cairo_font_face_t* mono() { return local().mono; }
}  // namespace fonts
