#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

// Whether this code is compiled with a sanitizer: GCC says so for the
// address and thread sanitizers, clang through __has_feature, and a build
// may say it itself (UndefinedBehaviorSanitizer alone has no mark).
#ifndef TOLVO_SANITIZED_BUILD
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TOLVO_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define TOLVO_SANITIZED_BUILD 1
#endif
#endif
#endif
#ifndef TOLVO_SANITIZED_BUILD
#define TOLVO_SANITIZED_BUILD 0
#endif

// The image and sound decoders (libpng, mpg123) print their own complaints
// about a damaged file on stderr before the SDL libraries return the
// failure; the one line naming the file is the engine's. Holds stderr on
// /dev/null for the lifetime of the object: wrap the decoding call only.
//
// A build with a sanitizer keeps stderr: its report of a fault inside the
// decoder is printed there, and the program exits before stderr comes back.
class QuietStderr {
public:
#if TOLVO_SANITIZED_BUILD
    static constexpr bool kQuiet = false;
#else
    static constexpr bool kQuiet = true;
#endif

    QuietStderr() {
        if (!kQuiet) {
            return;
        }
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, 2);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
