/*
 * Encodes a Java string's UTF-16 units as standard UTF-8 by hand, because JNI's own
 * GetStringUTFChars writes a character above U+FFFF as two three-byte surrogates and U+0000 as two
 * bytes.
 */
#include "tests/jvm/ProbeText.h"

std::string utf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return std::string();
    std::string out;
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    for (jsize i = 0; units != nullptr && i < length; ++i) {
        char32_t point = units[i];
        if (point >= 0xD800 && point < 0xDC00 && i + 1 < length) {
            // A surrogate pair becomes one code point, and ++i consumes its second half: D83D DE00
            // gives 0x10000 + 0xF400 + 0x200 = 0x1F600, which takes the four-byte branch below.
            point = 0x10000 + ((point - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (point < 0x800) {
            out += static_cast<char>(0xC0 | (point >> 6));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            out += static_cast<char>(0xE0 | (point >> 12));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (point >> 18));
            out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    if (units != nullptr) env->ReleaseStringChars(text, units);
    return out;
}
