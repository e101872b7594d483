#include "platform/web/WebCanvas.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Fatal.h"
#include "platform/web/WebPage.h"

namespace {

const char* const kCanvas = "#canvas";

EmscriptenWebGLContextAttributes contextAttributes() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque picture, no depth or stencil, no multisampling: the same
    // pixels as the phone's surface and the desktop's renderer.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.enableExtensionsByDefault = EM_TRUE;
    return attributes;
}

}  // namespace

WebCanvas::WebCanvas(int width, int height) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    WebPage::canvasCssSize(cssWidth, cssHeight);
    width_ = width > 0 ? width : static_cast<int>(std::lround(cssWidth));
    height_ = height > 0 ? height : static_cast<int>(std::lround(cssHeight));
    if (width_ <= 0 || height_ <= 0) {
        width_ = 1024;
        height_ = 768;
    }
    // As many buffer pixels per point as the screen has per CSS pixel,
    // counted for the size the canvas is shown at.
    const double shown = cssWidth > 0.0 ? cssWidth / width_ : 1.0;
    pixelScale_ = std::clamp(WebPage::devicePixelRatio() * shown, 1.0, 4.0);
    emscripten_set_canvas_element_size(kCanvas, static_cast<int>(std::lround(width_ * pixelScale_)),
                                       static_cast<int>(std::lround(height_ * pixelScale_)));
    const EmscriptenWebGLContextAttributes attributes = contextAttributes();
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        fatalError("cannot make a WebGL context on the page's canvas (error " +
                   std::to_string(static_cast<int>(context_)) + ")");
    }
    emscripten_webgl_make_context_current(context_);
    emscripten_set_webglcontextlost_callback(kCanvas, this, true, &WebCanvas::onLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, true, &WebCanvas::onRestored);
}

WebCanvas::~WebCanvas() {
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, true, nullptr);
    if (context_ > 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

double WebCanvas::pointsPerCssPixel() const {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    WebPage::canvasCssSize(cssWidth, cssHeight);
    return cssWidth > 0.0 ? width_ / cssWidth : 1.0;
}

EM_BOOL WebCanvas::onLost(int, const void*, void* self) {
    static_cast<WebCanvas*>(self)->lost_ = true;
    return EM_TRUE;  // the page may give the context back
}

EM_BOOL WebCanvas::onRestored(int, const void*, void* self) {
    WebCanvas& canvas = *static_cast<WebCanvas*>(self);
    canvas.lost_ = false;
    canvas.restored_ = true;
    return EM_TRUE;
}

bool WebCanvas::takeRestore() {
    if (!restored_) return false;
    restored_ = false;
    // The errors the lost context left (CONTEXT_LOST_WEBGL among them) are
    // not the new one's: whoever builds in it must start from none.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return true;
}
