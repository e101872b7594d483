#include "platform/SilentAudio.h"

#include <cstdio>

namespace {
bool readable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    std::fclose(f);
    return true;
}
}  // namespace

bool SilentAudio::preload(const std::string& path) { return readable(path); }

bool SilentAudio::loadMusic(const std::string& path) { return readable(path); }
