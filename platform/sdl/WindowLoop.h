#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
    // How the loop rests for the given nanoseconds (tests count the rests).
    using Sleeper = std::function<void(std::int64_t nanos)>;

    // frameTimes: where to write the presented frames' intervals ("": none).
    WindowLoop(SdlRenderer& renderer, DesktopInput& devices, std::string frameTimes = "",
               Sleeper sleep = nullptr);
    int run(Engine& engine) override;

private:
    // Whether the last present took long enough to have waited for vsync.
    bool presentWaited() const;

    // Writes the intervals; false (with one line said) when it cannot.
    bool writeFrameTimes() const;

    SdlRenderer& renderer_;
    DesktopInput& devices_;
    std::string frameTimesFile_;
    Sleeper sleep_;
    std::vector<std::int64_t> presentedAt_;
};
