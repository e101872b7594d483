/*
 * Ties the game's fixed picture size to a canvas that can change size or lose its context. The
 * constructor settles the size in points, sizes the drawing buffer from it, makes the context and
 * then registers for the browser's events. Those callbacks only set flags; the work is done when
 * the host calls takeRestore() and takeResize(), each of which clears its flag. Drawing and input
 * both go through CanvasFit, the one with the buffer's size, the other with the CSS size, so a
 * touch lands on what is shown there.
 */
#include "platform/web/WebCanvas.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Fatal.h"
#include "platform/web/CanvasFit.h"
#include "platform/web/WebPage.h"

namespace {

const char* const kCanvas = "#canvas";

EmscriptenWebGLContextAttributes contextAttributes() {
    EmscriptenWebGLContextAttributes attributes;
    // Fills in every field first, so those not set below keep the library's defaults.
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque picture, no depth or stencil, no multisampling: the same
    // pixels as the phone's surface and the desktop's renderer.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // What the buffer holds after the page has composited it is not kept, so a frame that draws
    // has to draw the whole picture.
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
    double wide = cssWidth;
    double high = cssHeight;
    // A touch screen of 390 x 844 gives a picture of 844 x 390 points.
    if (high > wide && WebPage::touchScreen()) std::swap(wide, high);
    // Each side is decided on its own: a width asked for alone still takes its height from the
    // page.
    width_ = width > 0 ? width : static_cast<int>(std::lround(wide));
    height_ = height > 0 ? height : static_cast<int>(std::lround(high));
    // A canvas not laid out yet measures 0; both sides are then replaced, so the picture keeps a
    // usable shape.
    if (width_ <= 0 || height_ <= 0) {
        width_ = 1024;
        height_ = 768;
    }
    // Needs width_ and height_ set, and runs before the context is made so that the context starts
    // with a buffer of the right size.
    sizeBuffer();
    const EmscriptenWebGLContextAttributes attributes = contextAttributes();
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        fatalError("cannot make a WebGL context on the page's canvas (error " +
                   std::to_string(static_cast<int>(context_)) + ")");
    }
    emscripten_webgl_make_context_current(context_);
    // The callbacks get this object's address, which is why it cannot be copied and why the
    // destructor takes them off again.
    emscripten_set_webglcontextlost_callback(kCanvas, this, true, &WebCanvas::onLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, true, &WebCanvas::onRestored);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebCanvas::onResize);
}

WebCanvas::~WebCanvas() {
    // A null callback removes the handler, so no later event reaches a destroyed object.
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    if (context_ > 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

void WebCanvas::shownSize(double& cssWidth, double& cssHeight) const {
    WebPage::canvasCssSize(cssWidth, cssHeight);
    if (cssWidth <= 0.0 || cssHeight <= 0.0) {
        cssWidth = width_;
        cssHeight = height_;
    }
}

bool WebCanvas::sizeBuffer() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    shownSize(cssWidth, cssHeight);
    // As many buffer pixels per CSS pixel as the screen has, and never
    // fewer pixels than points in the picture (a size asked for that is
    // larger than the canvas keeps its pixels).
    double ratio = std::clamp(WebPage::devicePixelRatio(), 1.0, 4.0);
    // The ratio is held between 1 and 4 before this. A picture of 1024 x 768 on a canvas of 512 x
    // 384 at ratio 1 fits at 0.5, so the ratio becomes 2 and the buffer 1024 x 768, one pixel per
    // point.
    const double fit = CanvasFit(width_, height_, cssWidth * ratio, cssHeight * ratio).scale();
    if (fit < 1.0) ratio /= fit;
    const int wide = static_cast<int>(std::lround(cssWidth * ratio));
    const int high = static_cast<int>(std::lround(cssHeight * ratio));
    // Setting a canvas's size clears it even when the size is the same, so an unchanged one is
    // left alone.
    if (wide == bufferWidth_ && high == bufferHeight_) return false;
    bufferWidth_ = wide;
    bufferHeight_ = high;
    emscripten_set_canvas_element_size(kCanvas, wide, high);
    return true;
}

double WebCanvas::pixelScale() const {
    return CanvasFit(width_, height_, bufferWidth_, bufferHeight_).scale();
}

void WebCanvas::toPoints(double cssX, double cssY, double& x, double& y) const {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    shownSize(cssWidth, cssHeight);
    // Events come in CSS pixels, so the fit is made against the CSS size and not the buffer's.
    CanvasFit(width_, height_, cssWidth, cssHeight).toPoints(cssX, cssY, x, y);
}

EM_BOOL WebCanvas::onLost(int, const void*, void* self) {
    static_cast<WebCanvas*>(self)->lost_ = true;
    return EM_TRUE;  // the page may give the context back
}

EM_BOOL WebCanvas::onRestored(int, const void*, void* self) {
    WebCanvas& canvas = *static_cast<WebCanvas*>(self);
    canvas.lost_ = false;
    // Stays set until takeRestore() reads it, so the host can rebuild between frames and not
    // inside the event.
    canvas.restored_ = true;
    return EM_TRUE;
}

EM_BOOL WebCanvas::onResize(int, const EmscriptenUiEvent*, void* self) {
    // Several resize events between two calls of takeResize() cost one new buffer.
    static_cast<WebCanvas*>(self)->resized_ = true;
    return EM_FALSE;
}

// Needs the restored context to be current, since it reads GL errors. It stops after 16 reads even
// if errors keep coming.
bool WebCanvas::takeRestore() {
    if (!restored_) return false;
    restored_ = false;
    // The errors the lost context left (CONTEXT_LOST_WEBGL among them) are
    // not the new one's: whoever builds in it must start from none.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return true;
}

bool WebCanvas::takeResize() {
    if (!resized_) return false;
    resized_ = false;
    // A window resize that leaves the buffer's size as it was gives false, and the host has
    // nothing to fit again.
    return sizeBuffer();
}
