#pragma once

#include <string>

// Counts how often a file is opened, by anyone and under any name, from
// the moment it is made (inotify on the file itself).
class OpenCounter {
public:
    explicit OpenCounter(const std::string& path);
    ~OpenCounter();
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    bool ready() const { return watch_ >= 0; }
    // The opens seen so far.
    int opens();

private:
    int fd_ = -1;
    int watch_ = -1;
    int opens_ = 0;
};
