#pragma once

#include <string>

// A fresh folder under the system's temporary folder ($TMPDIR, else /tmp),
// removed with all it holds when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "tolvo-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // False when the folder could not be made (path() is then empty).
    bool ready() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
