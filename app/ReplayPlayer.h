#pragma once

#include <cstddef>
#include <cstdint>

#include "app/ReplayFile.h"

class Engine;

// Plays a recorded session back from the engine's frame hook: before frame
// N it delivers the inputs recorded before frame N and gives the frame the
// recorded clock reading and elapsed time. After the last recorded frame it
// delivers what followed and asks the engine to quit.
class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay);

    void runFrame(Engine& engine, std::int64_t frame);
    bool finished() const { return next_ >= replay_.entries.size(); }

private:
    void deliver(Engine& engine, const EngineInput& input);

    Replay replay_;
    std::size_t next_ = 0;
};
