#pragma once

#include <cstddef>
#include <string>

// The control characters in text bound for a terminal: C0 (below 0x20),
// DEL, and C1 (U+0080-U+009F), which a terminal may take for commands (ESC
// and CSI start the sequences that move the cursor or clear the screen).
// C1 counts as UTF-8 and as a lone byte 0x80-0x9f outside a UTF-8
// character (what a Latin-1 terminal reads as C1); the bytes 0x80-0x9f
// inside another character (U+00DC is c3 9c) are part of it.
class ControlText {
public:
    // The length in bytes of the control character at text[at], 0 when
    // none starts there.
    static std::size_t controlAt(const std::string& text, std::size_t at);
    // The length of the whole character at text[at]: 1 for ASCII and for a
    // byte that starts no UTF-8 character.
    static std::size_t characterAt(const std::string& text, std::size_t at);
    // The text with each byte of every control character written as \xNN.
    static std::string escaped(const std::string& text);
    // Appends \xNN for one byte.
    static void appendHex(std::string& out, unsigned char byte);
};
