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
    // Whether the surface shows the last presented frame until the next
    // present, so a frame that would look the same may be skipped. A phone's
    // GL surface is swapped by its host after every display frame and hands
    // back an undefined buffer (or an older one): each of its frames is drawn.
    virtual bool keepsPicture() const { return true; }
};
