#pragma once

#include <cstddef>
#include <string>

// Files the game reads by name (assets, input scripts, replays) must be
// plain files: opening a FIFO waits for a writer that never comes, and a
// device such as /dev/zero never ends. Nothing here blocks.
class RegularFile {
public:
    // True when the path names a regular file this process can read; else
    // why says what it is instead ("not a regular file", or the system's
    // reason).
    static bool readable(const std::string& path, std::string& why);
    // Reads the whole file, refusing one larger than maxBytes.
    static bool read(const std::string& path, std::size_t maxBytes, std::string& text,
                     std::string& why);
    // Opens the path once and checks what was opened: the descriptor of a
    // regular file (opened read-only, non-blocking, close-on-exec), or -1
    // with why set. Read from it rather than opening the path again.
    static int open(const std::string& path, std::string& why);
    // Opens a plain file for writing, made if missing and emptied, and
    // returns its descriptor; -1 and why for anything else (a FIFO would
    // wait for a reader, a device or a folder takes no file). Opening does
    // not wait, and nothing is cut before the target is known to be a file.
    static int create(const std::string& path, std::string& why);
};
