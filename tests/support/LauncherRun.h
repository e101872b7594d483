#pragma once

#include <string>

#include "tests/support/TempFolder.h"

// Runs the built launcher as a child process in a temporary folder of its
// own, for the tests that check what `tolvo` prints and returns.
class LauncherRun {
public:
    struct Outcome {
        int status = -1;  // exit status, -1 when it did not exit normally
        std::string out;
        std::string err;
    };

    // Makes <temporary folder>/<prefix>-XXXXXX; it is removed with the object.
    explicit LauncherRun(const std::string& prefix) : folder_(prefix) {}

    // False when the folder could not be made.
    bool ready() const { return folder_.ready(); }
    const std::string& dir() const { return folder_.path(); }

    // Runs "[shellPrefix] <executable> ARGS --data-dir DATADIR" through the
    // shell, capturing stdout and stderr.
    Outcome run(const std::string& executable, const std::string& args, const std::string& dataDir,
                const std::string& shellPrefix = "") const;
    // The path of a file in the folder, written with the text unless it is empty.
    std::string file(const std::string& name, const std::string& text = "") const;
    static std::string slurp(const std::string& path);

private:
    TempFolder folder_;
};
