#pragma once

#include <cairo.h>

#include <string>

// The two game fonts as cairo font faces, loaded straight from their files
// through FreeType (no font configuration involved, so every machine draws
// the same glyphs). Each thread gets its own faces.
namespace fonts {
// Called once before any drawing, with the font files' paths.
void setFiles(const std::string& hand, const std::string& mono);
const std::string& handFile();
const std::string& monoFile();
// The faces for the calling thread; null when a file cannot be read.
cairo_font_face_t* hand();
cairo_font_face_t* mono();
}  // namespace fonts
