/*
 * Splits text into control characters and whole UTF-8 characters, and rewrites the controls as
 * hex. escaped() asks controlAt first at each position, because characterAt would accept the C1
 * pair c2 80 as an ordinary two-byte character. Positions passed in must lie inside the text.
 */
#include "ControlText.h"

namespace {

unsigned char byteAt(const std::string& text, std::size_t at) {
    return static_cast<unsigned char>(text[at]);
}

bool continuation(const std::string& text, std::size_t at) {
    return at < text.size() && (byteAt(text, at) & 0xc0) == 0x80;
}

}  // namespace

std::size_t ControlText::characterAt(const std::string& text, std::size_t at) {
    const unsigned char lead = byteAt(text, at);
    std::size_t length = 1;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
    }
    // A sequence cut short counts as one byte. With e2 82 at the end of the text, e2 is copied
    // alone, then 82 is looked at by itself and written as \x82.
    for (std::size_t i = 1; i < length; ++i) {
        if (!continuation(text, at + i)) {
            return 1;
        }
    }
    return length;
}

std::size_t ControlText::controlAt(const std::string& text, std::size_t at) {
    const unsigned char byte = byteAt(text, at);
    // The lone-byte test holds only at a character boundary: in c3 9c the 9c would match, so
    // callers step over whole characters.
    if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && byte <= 0x9f)) {
        return 1;
    }
    // U+0080-U+009F: c2 80 to c2 9f.
    if (byte == 0xc2 && at + 1 < text.size() && byteAt(text, at + 1) >= 0x80 &&
        byteAt(text, at + 1) <= 0x9f) {
        return 2;
    }
    return 0;
}

void ControlText::appendHex(std::string& out, unsigned char byte) {
    static const char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

std::string ControlText::escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t control = controlAt(text, at);
        if (control > 0) {
            for (std::size_t i = 0; i < control; ++i) {
                appendHex(out, byteAt(text, at + i));
            }
            at += control;
            continue;
        }
        const std::size_t length = characterAt(text, at);
        out.append(text, at, length);
        at += length;
    }
    return out;
}
