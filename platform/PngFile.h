#pragma once

#include <string>

struct SDL_Surface;

// Saves a surface as a PNG file. The image is encoded in memory first and
// then written with every write and the close checked, so a full disk or a
// device that takes nothing is reported, and no cut file is left behind.
class PngFile {
public:
    static bool save(SDL_Surface* surface, const std::string& path, std::string& error);

private:
    static bool writeAll(const std::string& path, const std::string& bytes, std::string& error);
};
