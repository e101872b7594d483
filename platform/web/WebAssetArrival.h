#pragma once

#include <string>

#include "platform/web/AssetArrival.h"

// The page's side of the streamed files (Module.tolvoAssets in web/shell.js):
// which of the files under the asset folder are written in the module's
// file system yet, which failed and why, and the pictures' sizes from the
// site's listing. Without a page that streams (under node, or a page that
// gives no Module.tolvoAssets) every file counts as written.
class WebAssetArrival : public AssetArrival {
public:
    explicit WebAssetArrival(std::string assetDir);

    State state(const std::string& path) const override;
    void want(const std::string& path) override;
    std::string failure(const std::string& path) const override;
    bool imageSize(const std::string& path, int& width, int& height) const override;

    // The same for a whole group of the site's listing ("start", "first", "menu",
    // "later"): written once every file of it is; the failure names the
    // file.
    State groupState(const std::string& group) const;
    std::string groupFailure(const std::string& group) const;

private:
    // The file's name in the listing, "" for a path outside the folder.
    std::string nameOf(const std::string& path) const;

    std::string prefix_;  // the asset folder, with its slash
};
