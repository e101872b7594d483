#pragma once

// When the page runs the game's frame. While the picture changes, at every
// animation frame, which the browser composites at the display's rate. A
// page that asks for animation frames costs the browser a frame's work at
// that rate even when nothing is drawn, so once the picture has stood still
// for kStillFrames frames in a row the frames rest: they come from a timer
// every kRestUpdates updates instead, and the first one that draws brings
// the animation frames back. So does an input (a touch, a key, a button),
// at once, and the page being hidden (a hidden page gets no animation
// frames, and the game none of its updates, as before).
//
// The game's updates are the same fixed 1/60 s steps either way: the engine
// counts them from the page's monotonic time, and a rest is shorter than
// the catch-up the engine allows, so no time is dropped.
class FramePace {
public:
    static constexpr int kStillFrames = 30;
    static constexpr int kRestUpdates = 2;

    // After a frame: whether it drew. Returns whether the frames rest from
    // now on.
    bool afterFrame(bool drew);
    // Back to animation frames.
    void wake();
    bool resting() const { return resting_; }
    // The timer's period while resting.
    static double restMillis() { return kRestUpdates * 1000.0 / 60.0; }

private:
    int stillFrames_ = 0;
    bool resting_ = false;
};
