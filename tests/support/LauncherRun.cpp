#include "tests/support/LauncherRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

LauncherRun::LauncherRun(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) {
        dir_ = buffer.data();
    }
}

LauncherRun::~LauncherRun() {
    if (!dir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
}

LauncherRun::Outcome LauncherRun::run(const std::string& executable, const std::string& args,
                                      const std::string& dataDir,
                                      const std::string& shellPrefix) const {
    const std::string out = dir_ + "/stdout";
    const std::string err = dir_ + "/stderr";
    const std::string command = shellPrefix + " " + executable + " " + args + " --data-dir " +
                                dataDir + " >" + out + " 2>" + err;
    Outcome result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

std::string LauncherRun::file(const std::string& name, const std::string& text) const {
    const std::string path = dir_ + "/" + name;
    if (!text.empty()) {
        std::ofstream(path) << text;
    }
    return path;
}

std::string LauncherRun::slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
