/*
 * Makes a uniquely named folder and deletes it on destruction; mkdtemp fills in the X's in place,
 * and path_ stays empty if it fails, so nothing is removed.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <filesystem>

TempFolder::TempFolder(const std::string& prefix) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        base = "/tmp";
    }
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

TempFolder::~TempFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}
