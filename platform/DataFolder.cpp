/*
 * Picks the data folder from the request and the environment, and makes it ready, reporting
 * failure through a message instead of ending the program.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string dataFolderFor(const std::string& requested, const char* xdgDataHome,
                          const char* home) {
    if (!requested.empty()) {
        return requested;
    }
    // A relative XDG_DATA_HOME is invalid and is ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + "/tolvo";
    }
    // An empty HOME counts as unset; otherwise the path would start at the root, as
    // /.local/share/tolvo.
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/tolvo";
    }
    // Relative, so it follows the working directory.
    return "tolvo-data";
}

std::string dataFolder(const std::string& requested) {
    return dataFolderFor(requested, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool prepareDataFolder(const std::string& folder, std::string& problem) {
    namespace fs = std::filesystem;
    // An empty name means the current directory, since an empty path does not exist and could not
    // be created.
    const fs::path dir(folder.empty() ? std::string(".") : folder);
    std::error_code ec;
    if (fs::exists(dir, ec)) {
        if (fs::is_directory(dir, ec)) {
            return true;
        }
        problem = "the data folder " + dir.string() + " is not a folder";
        return false;
    }
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        problem = "cannot create the data folder " + dir.string() + ": " +
                  (ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    return true;
}
