#include "platform/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/RegularFile.h"

namespace {

// An SDL stream that appends what is written to a string.
Sint64 bufferSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}

Sint64 bufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only "where am I" is needed by the encoder: the data is appended.
    const Sint64 size = bufferSize(rw);
    if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return size;
    if (whence == RW_SEEK_SET && offset == size) return size;
    return SDL_SetError("the PNG buffer only grows");
}

size_t bufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
}

size_t bufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

int bufferClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool PngFile::save(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::string bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        error = SDL_GetError();
        return false;
    }
    rw->size = bufferSize;
    rw->seek = bufferSeek;
    rw->read = bufferRead;
    rw->write = bufferWrite;
    rw->close = bufferClose;
    rw->hidden.unknown.data1 = &bytes;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || bytes.empty()) {
        error = IMG_GetError();
        return false;
    }
    return writeAll(path, bytes, error);
}

bool PngFile::writeAll(const std::string& path, const std::string& bytes, std::string& error) {
    // A FIFO would wait for a reader: only a plain file takes the picture.
    const int fd = RegularFile::create(path, error);
    if (fd < 0) {
        return false;
    }
    size_t written = 0;
    int problem = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            problem = n < 0 ? errno : ENOSPC;
            break;
        }
        written += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && problem == 0) problem = errno;
    if (problem == 0) return true;
    error = std::strerror(problem);
    // A cut picture is worse than none.
    ::unlink(path.c_str());
    return false;
}
