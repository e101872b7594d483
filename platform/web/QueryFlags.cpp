/*
 * Turns a page's query string into command-line words. The text is cut at each '&' and at a
 * piece's first '=' before anything is decoded, so an encoded %26 or %3D stays inside its name or
 * value. The names read out of a help text can serve as the filter: a name missing from them goes
 * to the caller's second list, and its value is dropped with it.
 */
#include "platform/web/QueryFlags.h"

#include <algorithm>
#include <sstream>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string QueryFlags::decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the byte 'A'.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            // Steps over the two digits; the loop's own step passes the '%'.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> QueryFlags::toArguments(const std::string& query) {
    std::vector<std::string> ignored;
    // An empty list of known names turns the filter off, so nothing lands in ignored.
    return toArguments(query, {}, ignored);
}

std::vector<std::string> QueryFlags::namesInHelp(const std::string& help) {
    std::vector<std::string> names;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find_first_not_of(' ');
        // The npos test comes first because compare throws for a position past the end, as on a
        // blank line.
        if (at == std::string::npos || line.compare(at, 2, "--") != 0) continue;
        const std::size_t end = line.find_first_of(" =", at);
        // In "  --race A:B" at is 2 and end is 8, so four characters from 4 give "race".
        names.push_back(line.substr(at + 2, end == std::string::npos ? end : end - at - 2));
    }
    return names;
}

std::vector<std::string> QueryFlags::toArguments(const std::string& query,
                                                 const std::vector<std::string>& known,
                                                 std::vector<std::string>& ignored) {
    std::vector<std::string> args;
    std::size_t from = !query.empty() && query[0] == '?' ? 1 : 0;
    // The last piece sets from to size + 1, which ends the loop; an empty query makes one pass
    // with an empty piece.
    while (from <= query.size()) {
        std::size_t to = query.find('&', from);
        if (to == std::string::npos) to = query.size();
        const std::string piece = query.substr(from, to - from);
        from = to + 1;
        if (piece.empty()) continue;
        const std::size_t equals = piece.find('=');
        // Without '=' equals is npos, and substr takes the whole piece.
        const std::string name = decode(piece.substr(0, equals));
        if (!known.empty() && std::find(known.begin(), known.end(), name) == known.end()) {
            ignored.push_back(name);
            continue;
        }
        args.push_back("--" + name);
        if (equals != std::string::npos) {
            // "name=" still adds a value, an empty one.
            args.push_back(decode(piece.substr(equals + 1)));
        }
    }
    return args;
}
