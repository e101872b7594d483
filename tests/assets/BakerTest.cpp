// The baker is repeatable: baking again gives byte-identical files, and a
// second bake over the same folder rewrites nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/assets/AssetList.h"

namespace {
// Binary mode keeps the bytes exact for the comparison. A file that cannot be opened reads as an
// empty string.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the baker through the shell and returns what it printed, so the caller checks the counts in
// the text and can show it on failure.
std::string bake(const std::string& dir) {
    // The inner quotes keep paths with spaces in one piece, and 2>&1 brings error messages into
    // the returned text.
    std::string cmd = std::string("\"") + TOLVO_BAKER + "\" --out \"" + dir + "\" --icons \"" + dir +
                      "/icons\" --hand-font \"" + TOLVO_HAND_FONT + "\" --mono-font \"" + TOLVO_MONO_FONT +
                      "\" 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return "cannot run the baker";
    char buf[256];
    while (fgets(buf, sizeof buf, p) != nullptr) out += buf;
    // pclose waits for the baker to end and gives its status, so the files are complete when this
    // returns.
    out += pclose(p) == 0 ? "" : " (failed)";
    return out;
}

// Nanoseconds let a rewrite within the same second show up; -1 means the file could not be
// examined.
long mtimeNs(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return -1;
    return st.st_mtim.tv_sec * 1000000000L + st.st_mtim.tv_nsec;
}
}  // namespace

TEST(Baker, BakesTheSameBytesAndRewritesNothingUnchanged) {
    std::string dir = std::string(TOLVO_BINARY_DIR) + "/test-bake";
    // Leftovers from an earlier run would be counted as unchanged, and the first bake must report
    // all 96 as written.
    std::system(("rm -rf \"" + dir + "\"").c_str());
    std::string first = bake(dir);
    ASSERT_NE(first.find("96 files written"), std::string::npos) << first;

    std::vector<std::string> all = assets::images();
    all.insert(all.end(), assets::effects().begin(), assets::effects().end());
    all.insert(all.end(), {assets::kMusic, assets::kHandFont, assets::kMonoFont});
    // stamps[i] belongs to all[i]; the last loop depends on this shared order.
    std::vector<long> stamps;
    for (const std::string& name : all) {
        EXPECT_EQ(read(dir + "/" + name), read(assets::path(name))) << name << " differs between bakes";
        stamps.push_back(mtimeNs(dir + "/" + name));
    }

    for (const char* icon : {"tolvo-48.png", "tolvo-128.png", "tolvo-256.png"}) {
        EXPECT_EQ(read(dir + "/icons/" + icon), read(std::string(TOLVO_BINARY_DIR) + "/icons/" + icon))
            << icon << " differs between bakes";
    }

    // The folder is deliberately not cleared here, so each file should be found unchanged and keep
    // its time stamp.
    std::string second = bake(dir);
    EXPECT_NE(second.find("0 files written, 96 unchanged"), std::string::npos) << second;
    EXPECT_NE(second.find("0 icons written, 3 unchanged"), std::string::npos) << second;
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(mtimeNs(dir + "/" + all[i]), stamps[i]) << all[i];
    std::system(("rm -rf \"" + dir + "\"").c_str());
}
