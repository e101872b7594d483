#pragma once

// What the frame loop needs from the surface a frame is shown on, beside
// the Renderer that draws into it: showing the frame, whether showing it
// waits for the display, and keeping a copy for a screenshot.
//
// Thread: the host's frame thread only. Lifetime: owned with the renderer by
// the engine's backends; usually the renderer object itself.
class Display {
public:
    virtual ~Display() = default;
    // Shows the frame drawn since the renderer's beginFrame.
    virtual void present() = 0;
    // Whether present() was asked to wait for the display's refresh. Asked
    // is not the same as done: the desktop loop measures the wait.
    virtual bool hasVsync() const { return false; }
    // Keeps a copy of the next frame before it is shown, for the renderer's
    // saveScreenshot (a back buffer is undefined after presenting).
    virtual void captureNextFrame() {}
};
