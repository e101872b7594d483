/*
 * Picks one of two candidate asset folders by asking the disk which exists.
 */
#include "app/AssetFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string defaultAssetFolder(const std::string& programFolder,
                               const std::string& installedFromProgram) {
    const fs::path beside = fs::path(programFolder) / "assets";
    const fs::path installed = (fs::path(programFolder) / installedFromProgram).lexically_normal();
    // With an error code, a folder that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    if (!fs::is_directory(beside, error) && fs::is_directory(installed, error)) {
        return installed.string();
    }
    return beside.string();
}
