#pragma once

#include <string>

struct SDL_RWops;

// An SDL stream over a game file opened once: the path is opened, what was
// opened is checked to be a regular file (fstat on the descriptor), and the
// stream reads from that same descriptor. A file swapped for a FIFO between
// a check by name and an open by name would hang whoever opened it.
class FileStream {
public:
    // The stream (closing it closes the file), or null with why saying what
    // is wrong ("not a regular file", or the system's reason).
    static SDL_RWops* open(const std::string& path, std::string& why);
};
