/*
 * Checks that sound and music files are readable, keeping the reason in lastError_.
 */
#include "platform/SilentAudio.h"

#include "platform/RegularFile.h"

bool SilentAudio::preload(const std::string& path) { return RegularFile::readable(path, lastError_); }

bool SilentAudio::loadMusic(const std::string& path) { return RegularFile::readable(path, lastError_); }
