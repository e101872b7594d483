#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

// The image and sound decoders (libpng, mpg123) print their own complaints
// about a damaged file on stderr before the SDL libraries return the
// failure; the one line naming the file is the engine's. Holds stderr on
// /dev/null for the lifetime of the object: wrap the decoding call only.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
