/*
 * Converts real time into whole fixed-length updates, carrying the remainder over in an
 * accumulator from one call to the next.
 */
#include "FrameLoop.h"

int FrameLoop::tick() {
    ++updates_;
    if (update_) {
        update_();
    }
    return 1;
}

int FrameLoop::advance(std::int64_t nowNanos) {
    // A clock that went backwards starts a fresh count, as the first call does.
    if (!started_ || nowNanos < last_) {
        started_ = true;
        last_ = nowNanos;
        accumulator_ = 0;
        return 0;
    }
    accumulator_ += nowNanos - last_;
    last_ = nowNanos;
    // After a 100 ms gap from an empty accumulator, 83,333,335 ns remain, which is five updates,
    // and 16,666,665 ns are dropped.
    const std::int64_t bound = kMaxCatchUp * kStepNanos;
    if (accumulator_ > bound) {
        dropped_ += accumulator_ - bound;
        accumulator_ = bound;
    }
    int ran = 0;
    while (accumulator_ >= kStepNanos) {
        accumulator_ -= kStepNanos;
        ran += tick();
    }
    return ran;
}

std::int64_t FrameLoop::nanosUntilNextUpdate() const {
    if (!started_ || accumulator_ >= kStepNanos) {
        return 0;
    }
    return kStepNanos - accumulator_;
}
