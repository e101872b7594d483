/*
 * Opens, creates and reads files while refusing anything but regular ones, such as FIFOs, devices
 * and directories. open and create return a descriptor the caller must close, or -1 with a reason;
 * readable and read go through open and close it themselves. The type is checked on the
 * descriptor, so the answer holds for the very file that was opened.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int RegularFile::open(const std::string& path, std::string& why) {
    // Non-blocking, so that a FIFO opens at once and can be told apart.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

int RegularFile::create(const std::string& path, std::string& why) {
    struct stat info;
    // A failed stat is let through: the file may simply not exist yet, and the open below reports
    // other troubles.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        why = "not a regular file";
        return -1;
    }
    // There is no O_TRUNC, so an existing file is emptied only once the descriptor is known to be
    // a regular file. With O_NONBLOCK, a FIFO without a reader fails at once instead of hanging.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    // It may have been swapped between the look and the open.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "not a regular file";
    } else if (::ftruncate(fd, 0) != 0) {
        why = std::strerror(errno);
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

bool RegularFile::readable(const std::string& path, std::string& why) {
    // Actually opening the file tests permission and type together.
    const int fd = open(path, why);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool RegularFile::read(const std::string& path, std::size_t maxBytes, std::string& text,
                       std::string& why) {
    const int fd = open(path, why);
    if (fd < 0) return false;
    text.clear();
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any data came, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0) break;
        // Checked before appending, so text never grows past maxBytes; a file of exactly maxBytes
        // passes. With a limit of 100000, a second full buffer would make 131072 and is refused.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            why = "larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
            ok = false;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // After a failed read the caller gets an empty text, not the part read so far.
    if (!ok) text.clear();
    return ok;
}
