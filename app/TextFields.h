#pragma once

#include <string>
#include <vector>

// The field parsing shared by the input-script and replay readers: words
// split on white space, whole numbers of plain digits, finite reals.
class TextFields {
public:
    static std::vector<std::string> words(const std::string& line);
    // Plain digits only (no sign, no spaces), at most maxDigits of them,
    // within [low, high].
    static bool wholeNumber(const std::string& text, int maxDigits, long long low, long long high,
                            long long& value);
    // A real number written whole, finite and within a float's range (touch
    // points and readings end up as floats; beyond that they would be infinite).
    static bool finiteReal(const std::string& text, double& value);
};
