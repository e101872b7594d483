/*
 * Stores baked files in one folder and keeps count of the results. A file whose bytes differ is
 * written under a temporary name and then renamed over the old one.
 */
#include "tools/baker/Bake.h"

#include <cstdio>
#include <fstream>
#include <iterator>

AssetSink::AssetSink(std::string dir) : dir_(std::move(dir)) {}

namespace {
bool sameContent(const std::string& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}
}  // namespace

bool AssetSink::put(const std::string& name, const std::string& bytes) {
    std::string path = dir_ + "/" + name;
    bool same = sameContent(path, bytes);
    bool ok = true;
    if (!same) {
        std::string tmp = path + ".tmp";
        {
            // The inner scope closes the stream, and so empties its buffer, before the rename.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            ok = static_cast<bool>(out);
        }
        ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
        if (!ok) std::fprintf(stderr, "baker: cannot write %s\n", path.c_str());
    }
    // The lock guards only the tally, so disk work can run in parallel; concurrent calls need
    // different names, because the .tmp path derives from the name.
    std::lock_guard<std::mutex> lock(mutex_);
    names_.push_back(name);
    if (!ok) failed_ = true;
    else if (same) ++unchanged_;
    else ++written_;
    return ok;
}

std::vector<std::string> AssetSink::names() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return names_;
}
