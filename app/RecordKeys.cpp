/*
 * Turns text into touches on the record popup's keyboard. characters splits the text, keyFor finds
 * the page and grid number of each character, touchesFor puts the page and shift touches in front,
 * and centre says where a touch lands. Nothing is kept between calls, so the caller passes in the
 * keyboard's present state.
 */
#include "app/RecordKeys.h"

#include <cstring>

namespace RecordKeys {

namespace {

const int KEYS_PER_PAGE = 28;
const int COLUMNS = 10;
const float CELL = 180.0f;
// Keys typing two UTF-8 bytes: capital and small n with tilde, c cedilla.
const int ENIE_CAPITAL = 19;
const int ENIE_SMALL = 47;
const int CEDILLA = 83;
const int LAST_TYPED = 84;

}  // namespace

bool keyFor(std::uint32_t character, const char* teclado, Key& found) {
    int index = -1;
    if (character == ' ') {
        found = Key{0, SPACE};
        return true;
    }
    if (character == 0xD1) {
        index = ENIE_CAPITAL;
    } else if (character == 0xF1) {
        index = ENIE_SMALL;
    } else if (character == 0xE7) {
        index = CEDILLA;
    } else if (character > ' ' && character < 127) {
        for (int i = 0; i < LAST_TYPED; ++i) {
            // The shift positions and the two-byte keys hold no character of their own.
            if (i % KEYS_PER_PAGE == SHIFT || i == ENIE_CAPITAL || i == ENIE_SMALL) {
                continue;
            }
            if (static_cast<unsigned char>(teclado[i]) == character) {
                index = i;
                break;
            }
        }
    }
    if (index < 0) {
        return false;
    }
    // An index counts straight through the pages, 28 keys each: 47 gives page 1, key 19.
    found = Key{index / KEYS_PER_PAGE, index % KEYS_PER_PAGE};
    return true;
}

std::vector<int> touchesFor(const Key& key, bool modoLetras, bool mayusculas) {
    std::vector<int> touches;
    if (key.key == SPACE) {
        touches.push_back(SPACE);  // the same bar on every page
        return touches;
    }
    const bool wantsLetters = key.page != 2;
    if (wantsLetters != modoLetras) {
        touches.push_back(PAGE);
    }
    // Signs ignore capitals, so shift is judged for the letter pages alone: a small letter wanted
    // from the signs page with capitals on takes PAGE, SHIFT, then the key.
    if (wantsLetters && mayusculas != (key.page == 0)) {
        touches.push_back(SHIFT);
    }
    touches.push_back(key.key);
    return touches;
}

Point centre(const Rect& grid, float escala, float escalaCurso, int key) {
    const float cell = CELL * escalaCurso * escala;
    const int row = key / COLUMNS;
    const int column = key % COLUMNS;
    // World y grows upwards, so rows count down from the top edge: key 28 is row 2, column 8,
    // centred 8.5 cells right and 2.5 cells down.
    return Point(grid.getMinX() + (column + 0.5f) * cell, grid.getMaxY() - (row + 0.5f) * cell);
}

char cycle(char c, int step) {
    const int n = static_cast<int>(std::strlen(CYCLE));
    const char* at = c != 0 ? std::strchr(CYCLE, c) : nullptr;
    if (at == nullptr) {
        return step > 0 ? CYCLE[0] : CYCLE[n - 1];
    }
    const int i = static_cast<int>(at - CYCLE);
    // Adding n keeps the remainder from going negative: A with step -1 gives index 35, the 9.
    return CYCLE[((i + step) % n + n) % n];
}

std::vector<std::uint32_t> characters(const char* utf8) {
    std::vector<std::uint32_t> out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        std::uint32_t c = *p;
        int more = 0;
        if (c < 0x80) {
            more = 0;
        } else if ((c & 0xE0) == 0xC0) {
            c &= 0x1F;
            more = 1;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F;
            more = 2;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07;
            more = 3;
        } else {
            ++p;  // a stray continuation or invalid byte
            continue;
        }
        ++p;
        bool whole = true;
        for (int i = 0; i < more; ++i) {
            // The closing zero fails this test too, so a cut-off sequence does not read past the
            // end; the byte that broke it stays for the next round.
            if ((*p & 0xC0) != 0x80) {
                whole = false;
                break;
            }
            // Each further byte adds six bits: C3 B1 starts as 3 and becomes F1, the small n with
            // tilde.
            c = (c << 6) | (*p & 0x3F);
            ++p;
        }
        if (whole) {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace RecordKeys
