/*
 * Cuts text into numbered lines of words and checks single words as numbers. forEachEntry uses
 * words for the splitting, and its callback can then pass single words to wholeNumber or
 * finiteReal.
 */
#include "app/TextFields.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>

std::vector<std::string> TextFields::words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

int TextFields::forEachEntry(const std::string& text, int firstLine, const Entry& entry) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        if (++number < firstLine) {
            continue;
        }
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        const std::vector<std::string> w = words(line);
        if (!w.empty() && !entry(number, w)) {
            break;
        }
    }
    return number;
}

bool TextFields::wholeNumber(const std::string& text, int maxDigits, long long low, long long high,
                             long long& value) {
    if (text.empty() || text.size() > static_cast<std::size_t>(maxDigits)) {
        return false;
    }
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            return false;
        }
    }
    // Up to 18 digits cannot overflow here. value is written even when the range check then fails.
    value = std::strtoll(text.c_str(), nullptr, 10);
    return value >= low && value <= high;
}

bool TextFields::finiteReal(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // "1.5x" fails because parsing stops at the x, and 1e39 because it exceeds FLT_MAX, about
    // 3.4e38.
    return end == text.c_str() + text.size() && std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

