#pragma once

#include <string>
#include <vector>

// The page's query string as the launcher's command line, so that the page
// takes the same flags as the desktop game (parseLaunchOptions):
//   ?race=2:1&autoplay&window=1024x768  ->  --race 2:1 --autoplay --window 1024x768
// Each name=value pair becomes --name value, a bare name --name. Values are
// URL-decoded ('+' is a space, %XX a byte); empty pieces (&&) are skipped.
//
// A link to the page may carry names that are not the game's (a campaign
// tag, a share id): given the launcher's flag names, the others are left
// out and listed in ignored, so the game still starts.
class QueryFlags {
public:
    static std::vector<std::string> toArguments(const std::string& query);
    static std::vector<std::string> toArguments(const std::string& query,
                                                const std::vector<std::string>& known,
                                                std::vector<std::string>& ignored);
    // The flag names (without "--") a help text lists: each line that
    // starts, after spaces, with --name.
    static std::vector<std::string> namesInHelp(const std::string& help);
    // %XX and '+' decoded; a '%' not followed by two hex digits stays as it is.
    static std::string decode(const std::string& text);
};
