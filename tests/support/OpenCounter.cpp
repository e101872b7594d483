#include "tests/support/OpenCounter.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

OpenCounter::OpenCounter(const std::string& path) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Closes are watched too: two opens in a row with nothing read between
    // them would otherwise come as one event.
    if (fd_ >= 0) watch_ = inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_CLOSE);
}

OpenCounter::~OpenCounter() {
    if (fd_ >= 0) ::close(fd_);
}

int OpenCounter::opens() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            if (event.mask & IN_OPEN) ++opens_;
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    return opens_;
}
