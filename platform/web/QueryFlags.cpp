#include "platform/web/QueryFlags.h"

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
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> QueryFlags::toArguments(const std::string& query) {
    std::vector<std::string> args;
    std::size_t from = !query.empty() && query[0] == '?' ? 1 : 0;
    while (from <= query.size()) {
        std::size_t to = query.find('&', from);
        if (to == std::string::npos) to = query.size();
        const std::string piece = query.substr(from, to - from);
        from = to + 1;
        if (piece.empty()) continue;
        const std::size_t equals = piece.find('=');
        args.push_back("--" + decode(piece.substr(0, equals)));
        if (equals != std::string::npos) {
            args.push_back(decode(piece.substr(equals + 1)));
        }
    }
    return args;
}
