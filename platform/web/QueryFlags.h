#pragma once

#include <string>
#include <vector>

// The page's query string as the launcher's command line, so that the page
// takes the same flags as the desktop game (parseLaunchOptions):
//   ?race=2:1&autoplay&window=1024x768  ->  --race 2:1 --autoplay --window 1024x768
// Each name=value pair becomes --name value, a bare name --name. Values are
// URL-decoded ('+' is a space, %XX a byte); empty pieces (&&) are skipped.
class QueryFlags {
public:
    static std::vector<std::string> toArguments(const std::string& query);
    // %XX and '+' decoded; a '%' not followed by two hex digits stays as it is.
    static std::string decode(const std::string& text);
};
