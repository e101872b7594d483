#pragma once

#include "engine/HostLoop.h"

class DesktopInput;
class SdlRenderer;

// The desktop window's frame loop: polls the devices, advances the engine
// by the monotonic time (fixed updates of 1/60 s, drawn at most once per
// pass), and rests until the next update is due. A present that was seen
// to wait for the display's refresh paces the loop by itself; any other
// present (no vsync, vsync refused, a display that does not wait) is
// followed by a sleep, so the loop never spins.
class WindowLoop : public HostLoop {
public:
    WindowLoop(SdlRenderer& renderer, DesktopInput& devices)
        : renderer_(renderer), devices_(devices) {}
    int run(Engine& engine) override;

private:
    // Whether the last present took long enough to have waited for vsync.
    bool presentWaited() const;

    SdlRenderer& renderer_;
    DesktopInput& devices_;
};
