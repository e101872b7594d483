/*
 * Pairs a renderer with an offscreen context that must exist before it and outlive it, and reads
 * frames back by saving a PNG and loading it.
 */
#include "tests/gles/GlesTarget.h"

#include <cmath>
#include <cstdio>

#include "tests/support/OffscreenGl.h"

GlesTarget::GlesTarget(int width, int height, double pixelScale)
    : width_(width), height_(height), pixelScale_(pixelScale), folder_("tolvo-gles") {
    // On failure renderer_ stays null, which is what ready() tests.
    if (replaceContext()) {
        GlesRendererOptions options;
        options.width = width;
        options.height = height;
        options.pixelScale = pixelScale;
        renderer_ = std::make_unique<GlesRenderer>(options);
    }
}

GlesTarget::~GlesTarget() {
    renderer_.reset();  // with its context current
    offscreenGlDestroy(gl_);
}

bool GlesTarget::replaceContext() {
    offscreenGlDestroy(gl_);
    char reason[256] = "";
    // Points become whole pixels here: 100 x 80 at scale 2.0 gives 200 x 160.
    gl_ = offscreenGlCreate(static_cast<int>(std::lround(width_ * pixelScale_)),
                            static_cast<int>(std::lround(height_ * pixelScale_)), reason,
                            sizeof reason);
    if (gl_ == nullptr) {
        error_ = reason;
        // Null during the constructor's call, set when a later replacement fails.
        if (renderer_) {
            renderer_->forgetGlObjects();  // the context they lived in is gone
            renderer_.reset();
        }
        return false;
    }
    return true;
}

// Needs ready() to be true, since renderer_ is dereferenced unchecked.
Picture GlesTarget::picture() {
    const std::string path = folder_.file("frame.png");
    if (!renderer_->saveScreenshot(path)) {
        error_ = renderer_->lastError();
        return Picture();
    }
    Picture frame = Picture::load(path);
    std::remove(path.c_str());
    return frame;
}
