#pragma once

#include <string>

// Runs the built launcher as a child process in a temporary folder of its
// own, for the tests that check what `tolvo` prints and returns.
class LauncherRun {
public:
    struct Outcome {
        int status = -1;  // exit status, -1 when it did not exit normally
        std::string out;
        std::string err;
    };

    // Makes /tmp/<prefix>-XXXXXX; it is removed with the object.
    explicit LauncherRun(const std::string& prefix);
    ~LauncherRun();
    LauncherRun(const LauncherRun&) = delete;
    LauncherRun& operator=(const LauncherRun&) = delete;

    // False when the folder could not be made.
    bool ready() const { return !dir_.empty(); }
    const std::string& dir() const { return dir_; }

    // Runs "[shellPrefix] <executable> ARGS --data-dir DATADIR" through the
    // shell, capturing stdout and stderr.
    Outcome run(const std::string& executable, const std::string& args, const std::string& dataDir,
                const std::string& shellPrefix = "") const;
    // The path of a file in the folder, written with the text unless it is empty.
    std::string file(const std::string& name, const std::string& text = "") const;
    static std::string slurp(const std::string& path);

private:
    std::string dir_;
};
