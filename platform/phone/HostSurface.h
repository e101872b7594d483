#pragma once

#include "engine/Display.h"

// The phone host's surface as the engine sees it: the host made the GL
// context current and swaps the buffers itself after the render entry
// returns, so presenting is nothing more to do; a screenshot reads the
// framebuffer before that swap.
class HostSurface : public Display {
public:
    void present() override {}
};
