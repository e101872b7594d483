// The two game fonts are free fonts from Debian, installed under the file
// names the game asks for (FreeType reads them whatever the extension).
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/baker/Bake.h"
#include "tools/baker/Fonts.h"

namespace {
void copyFont(AssetSink& sink, const std::string& from, const std::string& name) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) bytes.clear();
    if (bytes.empty()) {
        std::fprintf(stderr, "baker: cannot read font %s\n", from.c_str());
        std::exit(1);
    }
    sink.put(name, bytes);
}
}  // namespace

void addFontJobs(Jobs& jobs) {
    jobs.push_back({"font hand", [](AssetSink& s) { copyFont(s, fonts::handFile(), "PX-KT-FChalkduster.ttf"); }});
    jobs.push_back({"font mono", [](AssetSink& s) { copyFont(s, fonts::monoFile(), "PX-KT-FMonaco.dfont"); }});
}
