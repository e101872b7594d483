#pragma once

#include <memory>
#include <string>

#include "platform/gles/GlesRenderer.h"
#include "tests/gles/Picture.h"
#include "tests/support/TempFolder.h"

struct OffscreenGl;

// A GlesRenderer drawing into an offscreen GL ES context of its own size,
// as a phone host's surface would have it. The context can be replaced as
// a phone replaces it when the app comes back.
class GlesTarget {
public:
    // width, height in points; the context has pixelScale times as many pixels.
    GlesTarget(int width, int height, double pixelScale = 1.0);
    ~GlesTarget();
    GlesTarget(const GlesTarget&) = delete;
    GlesTarget& operator=(const GlesTarget&) = delete;

    // False (with the reason in error) when no context could be made.
    bool ready() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    GlesRenderer& renderer() { return *renderer_; }

    // Destroys the context and makes a new one current, as a host does;
    // the renderer is not told.
    bool replaceContext();
    // What was drawn, through the renderer's screenshot; an empty picture
    // (and the reason in error) when it cannot be saved.
    Picture picture();

private:
    int width_;
    int height_;
    double pixelScale_;
    TempFolder folder_;
    OffscreenGl* gl_ = nullptr;
    std::unique_ptr<GlesRenderer> renderer_;
    std::string error_;
};
