#include "platform/DataFolder.h"

#include <cstdlib>

std::string dataFolderFor(const std::string& requested, const char* xdgDataHome,
                          const char* home) {
    if (!requested.empty()) {
        return requested;
    }
    // A relative XDG_DATA_HOME is invalid and is ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + "/tolvo";
    }
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/tolvo";
    }
    return "tolvo-data";
}

std::string dataFolder(const std::string& requested) {
    return dataFolderFor(requested, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
