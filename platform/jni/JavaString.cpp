/*
 * Decodes UTF-8 one code point at a time and writes it again as UTF-16 for NewString.
 * nextCodePoint moves the index on by at least one byte whatever it meets, which is what ends the
 * loop in newJavaString.
 */
#include "platform/jni/JavaString.h"

#include <vector>

namespace {

const char32_t REPLACEMENT = 0xFFFD;

// The code point starting at text[i]; i moves past it.
char32_t nextCodePoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t point = 0;
    // The least code point that needs this length. It refuses overlong forms: C0 80 decodes to 0,
    // below 0x80, and becomes U+FFFD.
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        point = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        point = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        point = lead & 0x07;
        smallest = 0x10000;
    } else {
        ++i;
        return REPLACEMENT;
    }
    if (i + length > text.size()) {
        ++i;
        return REPLACEMENT;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Just the lead byte is skipped, so a good character after a broken one survives: C3
            // 41 gives U+FFFD, then "A".
            ++i;
            return REPLACEMENT;
        }
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return point < smallest || point > 0x10FFFF || surrogate ? REPLACEMENT : point;
}

}  // namespace

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    std::vector<jchar> units;
    // Enough for any text: no sequence gives more units than it has bytes.
    units.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t point = nextCodePoint(utf8, i);
        if (point >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower
            // ten, 0x200, give DE00.
            units.push_back(static_cast<jchar>(0xD800 + ((point - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(point));
        }
    }
    jstring result = env->NewString(units.data(), static_cast<jsize>(units.size()));
    if (result == nullptr && env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    return result;
}
