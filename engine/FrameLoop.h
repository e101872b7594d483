#pragma once

#include <cstdint>
#include <functional>

// The game's time base. The game is updated in steps of exactly 1/60 s in
// every host; how many steps a host frame runs is decided here.
//
// The game clock is simulated time: it advances kStepMicros (16 667 us) per
// update and nothing else, so a race time is the number of updates it took,
// the same headless, in a window and behind the phone's entry points. Real
// time only decides when updates run:
//  - tick() runs exactly one update. Headless hosts, the test harness and
//    replays call it once per frame.
//  - advance(now) is what a real host calls once per display frame with its
//    monotonic time. An accumulator turns the real time since the last call
//    into whole updates; a slow frame runs catch-up updates, at most
//    kMaxCatchUp of them, and a stall beyond that (a debugger, a suspended
//    laptop) is dropped rather than replayed, so neither the race clock nor
//    the physics sees it.
//
// Not thread-safe: one host thread drives it.
class FrameLoop {
public:
    static constexpr std::int64_t kStepMicros = 16667;
    // Real time per update, so that 60 updates fill one real second.
    static constexpr std::int64_t kStepNanos = 16666667;
    static constexpr float kStepSeconds = 1.0f / 60.0f;
    static constexpr int kMaxCatchUp = 5;

    // Runs one update (the game clock already moved on by one step).
    void setUpdate(std::function<void()> update) { update_ = std::move(update); }

    // One update; returns the number run (1).
    int tick();
    // Real hosts: the updates that the real time since the last call asks
    // for. The first call only starts the count. Returns the updates run.
    int advance(std::int64_t nowNanos);
    // Forget the real time counted so far (the host was paused, the loop
    // restarts): the next advance starts a fresh count.
    void restart() { started_ = false; }

    // Real time left before the next update is due, in nanoseconds (0 when
    // one is due now or no count has started).
    std::int64_t nanosUntilNextUpdate() const;
    std::int64_t updates() const { return updates_; }
    // Real time dropped so far because a frame came later than the bound.
    std::int64_t droppedNanos() const { return dropped_; }

private:
    std::function<void()> update_;
    bool started_ = false;
    std::int64_t last_ = 0;
    std::int64_t accumulator_ = 0;
    std::int64_t updates_ = 0;
    std::int64_t dropped_ = 0;
};
