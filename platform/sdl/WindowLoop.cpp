/*
 * Runs the engine until it asks to quit, then returns the process's exit status. Each pass polls
 * the devices, advances the engine to the current monotonic time and compares its drawn-frame
 * count to learn whether a frame came out. Then it either goes straight round again, because the
 * present already waited, or sleeps until the next update. When a file for frame times is named,
 * the moments of drawn frames are gathered in memory and written only after the loop ends.
 */
#include "platform/sdl/WindowLoop.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/Engine.h"
#include "engine/Fatal.h"
#include "engine/FrameLoop.h"
#include "platform/RegularFile.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

std::int64_t monotonicNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

WindowLoop::WindowLoop(SdlRenderer& renderer, DesktopInput& devices, std::string frameTimes,
                       Sleeper sleep)
    : renderer_(renderer),
      devices_(devices),
      frameTimesFile_(std::move(frameTimes)),
      sleep_(sleep ? std::move(sleep) : [](std::int64_t nanos) {
          std::this_thread::sleep_for(std::chrono::nanoseconds(nanos));
      }) {}

bool WindowLoop::presentWaited() const {
    // A present that does not wait returns in well under a millisecond; one
    // that waits for the refresh takes a fair share of the frame.
    return renderer_.hasVsync() && renderer_.lastPresentNanos() > FrameLoop::kStepNanos / 4;
}

int WindowLoop::run(Engine& engine) {
    // A phone lying still reports level; the keys lean it from there.
    if (devices_.live() && !engine.isTiltHeld()) {
        engine.holdTilt(Acceleration{0.0, 0.0, -1.0});
    }
    engine.restartRealTime();
    while (!engine.quitRequested()) {
        devices_.pollEvents();
        // The polled events may have asked to quit; leaving here avoids one more update and frame.
        if (engine.quitRequested()) {
            break;
        }
        const std::int64_t drawnBefore = engine.drawnFrames();
        engine.advance(monotonicNanos());
        const bool presented = engine.drawnFrames() != drawnBefore;
        if (presented && !frameTimesFile_.empty()) {
            presentedAt_.push_back(monotonicNanos());
        }
        if (presented && presentWaited()) {
            continue;
        }
        const std::int64_t wait = engine.nanosUntilNextUpdate();
        if (wait > 0) {
            sleep_(wait);
        }
    }
    // A failed write turns only a successful exit into 1; an engine status other than 0 is kept.
    if (!frameTimesFile_.empty() && !writeFrameTimes() && engine.exitStatus() == 0) {
        return 1;
    }
    return engine.exitStatus();
}

bool WindowLoop::writeFrameTimes() const {
    // Only a plain file takes them: a FIFO would hold the closing window
    // until something reads it.
    std::string why;
    const int fd = RegularFile::create(frameTimesFile_, why);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (fd >= 0 && file == nullptr) {
        // errno is read before close, which could change it. The descriptor is closed by hand
        // because no stream took it over; otherwise fclose does that.
        why = std::strerror(errno);
        ::close(fd);
    }
    bool ok = file != nullptr;
    // Starts at 1 because each line is the gap to the frame before: presents at 0, 16700000 and
    // 33400000 ns give two lines of 16700 microseconds, and a single present gives an empty file.
    for (std::size_t i = 1; ok && i < presentedAt_.size(); ++i) {
        const long long micros = (presentedAt_[i] - presentedAt_[i - 1]) / 1000;
        ok = std::fprintf(file, "%lld\n", micros) > 0;
    }
    // Buffered output may reach the disk only at fclose, so a full disk can show up here first.
    if (file != nullptr && std::fclose(file) != 0) {
        ok = false;
    }
    if (!ok) {
        printError("cannot write the frame times to " + frameTimesFile_ +
                   (why.empty() ? std::string() : ": " + why));
    }
    return ok;
}
