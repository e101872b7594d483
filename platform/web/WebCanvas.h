#pragma once

#include <emscripten/html5.h>

#include "engine/Display.h"

// The page's canvas (#canvas) with its WebGL 1 context, as the engine's
// display. The page composites the canvas after each animation frame that
// drew into it, and keeps showing the last picture after one that did not,
// so presenting is nothing to do (and a frame the engine does not draw is
// never a stale or undefined one).
//
// Size: the game's points are the canvas's size on the page (CSS pixels)
// unless a size is asked for; the drawing buffer has devicePixelRatio
// pixels per CSS pixel, so the picture is as sharp as the screen.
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
    double pixelScale() const { return pixelScale_; }
    bool lost() const { return lost_; }
    // Whether the context came back since the last call.
    bool takeRestore();
    // Points per CSS pixel of the canvas as the page shows it now (events
    // come in CSS pixels relative to the canvas).
    double pointsPerCssPixel() const;

private:
    static EM_BOOL onLost(int type, const void* reserved, void* self);
    static EM_BOOL onRestored(int type, const void* reserved, void* self);

    int width_;
    int height_;
    double pixelScale_ = 1.0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    bool lost_ = false;
    bool restored_ = false;
};
