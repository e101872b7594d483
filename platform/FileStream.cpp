#include "platform/FileStream.h"

#include <SDL_rwops.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/RegularFile.h"

SDL_RWops* FileStream::open(const std::string& path, std::string& why) {
    const int fd = RegularFile::open(path, why);
    if (fd < 0) {
        return nullptr;
    }
    // Opened without blocking to tell a FIFO apart; a regular file reads
    // the same either way, and the decoders expect plain reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        why = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (stream == nullptr) {
        why = SDL_GetError();
        std::fclose(file);
    }
    return stream;
}
