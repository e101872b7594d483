#pragma once

#include <string>

// Where an asset named by the game lives: absolute names stand as they are,
// others are found in the asset folder (none given: the working folder).
inline std::string assetPath(const std::string& assetDir, const std::string& file) {
    if (assetDir.empty() || (!file.empty() && file[0] == '/')) {
        return file;
    }
    return assetDir + "/" + file;
}
