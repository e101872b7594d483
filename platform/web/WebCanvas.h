#pragma once

#include <emscripten/html5.h>

#include "engine/Display.h"

// The page's canvas (#canvas) with its WebGL 1 context, as the engine's
// display. The page composites the canvas after each animation frame that
// drew into it, and keeps showing the last picture after one that did not,
// so presenting is nothing to do (and a frame the engine does not draw is
// never a stale or undefined one).
//
// Size: the game's points are fixed when it starts: the size asked for, or
// else the canvas's size on the page (CSS pixels), turned sideways on a
// touch screen held upright (the game is played sideways, and the page asks
// the player to turn the phone). The drawing buffer always has the canvas's
// shape, devicePixelRatio pixels per CSS pixel, so the picture is as sharp as
// the screen; the picture is fitted into it as large as fits and centred,
// with black bars left over (CanvasFit). When the canvas changes size (the
// phone turned, the window resized) takeResize() is true once and the
// buffer has the new size: the host fits the picture into it again.
//
// Context loss: the page may take the context away (a GPU reset, too many
// contexts). The canvas then says it is lost until the page gives it back;
// once restored (same context, nothing left in it) takeRestore() is true
// once, and the host has the renderer build its device objects again
// (SceneManager::restoreGraphicsState re-uploads every texture from its
// source) before the next frame is drawn.
class WebCanvas : public Display {
public:
    // A failure to make the context is fatal (one line).
    WebCanvas(int width, int height);
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    void present() override {}

    int width() const { return width_; }    // points
    int height() const { return height_; }
    // The drawing buffer, in pixels.
    int bufferWidth() const { return bufferWidth_; }
    int bufferHeight() const { return bufferHeight_; }
    // Buffer pixels per point of the fitted picture.
    double pixelScale() const;
    bool lost() const { return lost_; }
    // Whether the context came back since the last call.
    bool takeRestore();
    // Whether the canvas took another size since the last call (the buffer
    // has it already).
    bool takeResize();
    // A point of the canvas in CSS pixels (events come so, from its top-left
    // corner) in the game's points, y down.
    void toPoints(double cssX, double cssY, double& x, double& y) const;

private:
    static EM_BOOL onLost(int type, const void* reserved, void* self);
    static EM_BOOL onRestored(int type, const void* reserved, void* self);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* event, void* self);
    // The canvas's size on the page, in CSS pixels; the picture's size in
    // points for a canvas not laid out (no size on the page).
    void shownSize(double& cssWidth, double& cssHeight) const;
    // The buffer for the canvas's size on the page now; whether it changed.
    bool sizeBuffer();

    int width_;
    int height_;
    int bufferWidth_ = 0;
    int bufferHeight_ = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    bool lost_ = false;
    bool restored_ = false;
    bool resized_ = false;
};
