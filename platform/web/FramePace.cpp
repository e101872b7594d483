#include "platform/web/FramePace.h"

#include "engine/FrameLoop.h"

// A rest longer than the catch-up would drop real time, and with it updates.
static_assert(FramePace::kRestUpdates < FrameLoop::kMaxCatchUp, "a rest must not drop updates");

bool FramePace::afterFrame(bool drew) {
    if (drew) {
        wake();
        return false;
    }
    if (stillFrames_ < kStillFrames) ++stillFrames_;
    if (stillFrames_ >= kStillFrames) resting_ = true;
    return resting_;
}

void FramePace::wake() {
    stillFrames_ = 0;
    resting_ = false;
}
