#pragma once

#include <functional>
#include <string>
#include <vector>

// The field parsing shared by the input-script and replay readers: words
// split on white space, whole numbers of plain digits, finite reals.
class TextFields {
public:
    using Entry = std::function<bool(int line, const std::vector<std::string>& words)>;

    static std::vector<std::string> words(const std::string& line);
    // Calls entry with the words and the number (from 1) of every line from
    // firstLine on that holds any once its '#' comment is cut off: one entry
    // a line, comments and blank lines skipped. Stops after the first call
    // that returns false. Returns the number of the last line read.
    static int forEachEntry(const std::string& text, int firstLine, const Entry& entry);
    // Plain digits only (no sign, no spaces), at most maxDigits of them,
    // within [low, high].
    static bool wholeNumber(const std::string& text, int maxDigits, long long low, long long high,
                            long long& value);
    // A real number written whole, finite and within a float's range (touch
    // points and readings end up as floats; beyond that they would be infinite).
    static bool finiteReal(const std::string& text, double& value);
};
