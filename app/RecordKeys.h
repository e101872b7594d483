#pragma once

#include <cstdint>
#include <vector>

#include "engine/Point.h"
#include "engine/Rect.h"

// The record popup's on-screen keyboard as a desktop player types on it:
// which grid keys to touch for a character, and where they are. The grid
// has four rows of ten keys, numbered row by row from the top left; its
// three pages (capitals, small letters, digits and signs) share the shift
// key (20), the page key (28), the delete key (29) and the space bar (31).
namespace RecordKeys {

const int SHIFT = 20;
const int PAGE = 28;
const int DELETE = 29;
const int SPACE = 31;

// A key of one page: page 0 capitals, 1 small letters, 2 digits and signs.
struct Key {
    int page = 0;
    int key = 0;
};

// The key that types a character on the game's keyboard (the 86 bytes of
// Configuracion::teclado); false for a character it does not have.
bool keyFor(std::uint32_t character, const char* teclado, Key& found);

// The grid keys to touch, in order, to type a key from the page shown
// (letters or signs, capitals or small): page and shift keys first.
std::vector<int> touchesFor(const Key& key, bool modoLetras, bool mayusculas);

// The centre of a grid key, in world points. The grid is
// Configuracion::rectTeclado, its keys are squares of 180 course units.
Point centre(const Rect& grid, float escala, float escalaCurso, int key);

// The characters a gamepad steps through, one after another.
const char* const CYCLE = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The character after (step 1) or before (step -1) c in CYCLE; from a
// character outside it (or none, 0), the first or the last.
char cycle(char c, int step);

// Splits UTF-8 text into characters (invalid bytes are dropped).
std::vector<std::uint32_t> characters(const char* utf8);

}  // namespace RecordKeys
