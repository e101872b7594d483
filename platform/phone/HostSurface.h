#pragma once

#include "engine/Display.h"

// The phone host's surface as the engine sees it: the host made the GL
// context current and swaps the buffers itself after every render entry,
// so presenting is nothing more to do, and every frame is drawn (after a
// swap the buffer is undefined); a screenshot reads the framebuffer before
// that swap.
class HostSurface : public Display {
public:
    void present() override {}
    bool keepsPicture() const override { return false; }
};
