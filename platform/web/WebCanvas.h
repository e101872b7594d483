#pragma once

#include <emscripten/html5.h>

#include "engine/Display.h"

class Engine;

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
// contexts). The canvas then stops drawing until the page gives it back, and
// on restore makes a new context and asks the engine to build its device
// objects again (SceneManager::restoreGraphicsState, which re-uploads every
// texture from its source) and to draw the next frame.
class WebCanvas : public Display {
public:
    // A failure to make the context is fatal (one line).
    WebCanvas(int width, int height);
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    void present() override {}
    // The engine to tell about restores (null: none yet).
    void attach(Engine* engine) { engine_ = engine; }

    int width() const { return width_; }    // points
    int height() const { return height_; }
    double pixelScale() const { return pixelScale_; }
    bool lost() const { return lost_; }
    // Points per CSS pixel of the canvas as the page shows it now (events
    // come in CSS pixels relative to the canvas).
    double pointsPerCssPixel() const;

private:
    static EM_BOOL onLost(int type, const void* reserved, void* self);
    static EM_BOOL onRestored(int type, const void* reserved, void* self);
    void makeContext();

    int width_;
    int height_;
    double pixelScale_ = 1.0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    bool lost_ = false;
    Engine* engine_ = nullptr;
};
