#pragma once

#include <cstddef>

#include "app/ReplayFile.h"

class Engine;

// Plays a recorded session back from the engine's frame hook: before frame
// N it delivers the inputs recorded before frame N. The frames themselves
// run as every update does, one fixed step on the engine's own clock: the
// file's timing columns are what the recording saw, and are not read back.
// After the last recorded frame it delivers what followed and asks the
// engine to quit.
class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay);

    void runFrame(Engine& engine);

private:
    void deliver(Engine& engine, const EngineInput& input);

    Replay replay_;
    std::size_t next_ = 0;
};
