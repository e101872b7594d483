/*
 * Answers questions about streamed files by calling into the page's JavaScript. Each path is first
 * cut down to its name inside the asset folder; a path outside it is answered here without asking
 * the page. States cross over as small integers, and failure texts as heap strings that the C++
 * side frees. Group questions take the same route, but their names go through uncut.
 */
#include "platform/web/WebAssetArrival.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// The page's answers: 0 written (or not streamed), 1 on its way, 2 failed.
// clang-format off
EM_JS(int, tolvoAssetState, (const char* name), {
    const assets = Module.tolvoAssets;
    return assets && assets.state ? assets.state(UTF8ToString(name)) : 0;
});

EM_JS(void, tolvoAssetWant, (const char* name), {
    const assets = Module.tolvoAssets;
    // The game looks at the file's state every frame: the promise's end,
    // failure included, is seen there.
    if (assets && assets.want) assets.want(UTF8ToString(name)).catch(() => {});
});

// Returns a string from _malloc, with one byte more than the text for its closing zero; the caller
// has to free it. A nonzero group asks about a group, zero about a file, and having nothing to
// tell gives an empty string, not null.
EM_JS(char*, tolvoAssetFailure, (const char* name, int group), {
    const assets = Module.tolvoAssets;
    const key = UTF8ToString(name);
    let text = "";
    const ask = assets ? (group ? assets.groupFailure : assets.failure) : null;
    if (ask) text = ask(key) || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(int, tolvoAssetGroupState, (const char* group), {
    const assets = Module.tolvoAssets;
    return assets && assets.groupState ? assets.groupState(UTF8ToString(group)) : 0;
});

// With height 0 this picks the first number of the size, the width, otherwise the second. An
// unknown size gives 0.
EM_JS(int, tolvoAssetSide, (const char* name, int height), {
    const assets = Module.tolvoAssets;
    const size = assets && assets.size ? assets.size(UTF8ToString(name)) : null;
    return size ? size[height ? 1 : 0] : 0;
});
// clang-format on

AssetArrival::State stateOf(int answer) {
    switch (answer) {
        case 1:
            return AssetArrival::State::OnItsWay;
        case 2:
            return AssetArrival::State::Failed;
        // 0 comes here, and so does any answer other than 1 or 2.
        default:
            return AssetArrival::State::Written;
    }
}

// Takes over a string allocated on the JavaScript side: it is copied and then freed, so the
// pointer must not be used afterwards.
std::string taken(char* text) {
    std::string copy(text);
    std::free(text);
    return copy;
}

}  // namespace

WebAssetArrival::WebAssetArrival(std::string assetDir) : prefix_(std::move(assetDir) + "/") {}

std::string WebAssetArrival::nameOf(const std::string& path) const {
    // With the folder "assets" the prefix is "assets/": "assets/a.png" gives "a.png", while
    // "assets/" alone and "assets2/a.png" give "". The slash in the prefix is what keeps the last
    // one out.
    if (path.size() <= prefix_.size() || path.compare(0, prefix_.size(), prefix_) != 0) {
        return "";
    }
    return path.substr(prefix_.size());
}

AssetArrival::State WebAssetArrival::state(const std::string& path) const {
    const std::string name = nameOf(path);
    // A path outside the folder is not streamed, so nobody has to wait for it.
    return name.empty() ? State::Written : stateOf(tolvoAssetState(name.c_str()));
}

void WebAssetArrival::want(const std::string& path) {
    const std::string name = nameOf(path);
    if (!name.empty()) tolvoAssetWant(name.c_str());
}

std::string WebAssetArrival::failure(const std::string& path) const {
    const std::string name = nameOf(path);
    return name.empty() ? "" : taken(tolvoAssetFailure(name.c_str(), 0));
}

bool WebAssetArrival::imageSize(const std::string& path, int& width, int& height) const {
    const std::string name = nameOf(path);
    if (name.empty()) return false;
    width = tolvoAssetSide(name.c_str(), 0);
    height = tolvoAssetSide(name.c_str(), 1);
    // A side the page does not know comes back as 0, so both must be positive to count as a size.
    return width > 0 && height > 0;
}

AssetArrival::State WebAssetArrival::groupState(const std::string& group) const {
    return stateOf(tolvoAssetGroupState(group.c_str()));
}

std::string WebAssetArrival::groupFailure(const std::string& group) const {
    return taken(tolvoAssetFailure(group.c_str(), 1));
}
