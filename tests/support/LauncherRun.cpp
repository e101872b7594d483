/*
 * Runs a command through the shell with its output sent to two files, then reads those back.
 */
#include "tests/support/LauncherRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/FileBytes.h"

LauncherRun::Outcome LauncherRun::run(const std::string& executable, const std::string& args,
                                      const std::string& dataDir,
                                      const std::string& shellPrefix) const {
    // The names are fixed, so each run overwrites the output of the one before; the returned
    // Outcome keeps its own copy.
    const std::string out = folder_.file("stdout");
    const std::string err = folder_.file("stderr");
    const std::string command = shellPrefix + " " + executable + " " + args + " --data-dir " +
                                dataDir + " >" + out + " 2>" + err;
    Outcome result;
    const int raw = std::system(command.c_str());
    // system returns a wait status, not the exit code: on Linux exit code 3 arrives as 768.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

std::string LauncherRun::file(const std::string& name, const std::string& text) const {
    const std::string path = folder_.file(name);
    if (!text.empty()) {
        std::ofstream(path) << text;
    }
    return path;
}

std::string LauncherRun::slurp(const std::string& path) { return readBytes(path); }
