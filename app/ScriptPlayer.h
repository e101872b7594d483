#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/InputScript.h"

class Engine;

// Feeds a parsed input script to the engine, frame by frame, from the
// engine's frame hook. Points in the script are world points.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events);

    // Runs every event written for this frame.
    void runFrame(Engine& engine, std::int64_t frame);
    // A screenshot of the script could not be saved (already reported).
    bool failed() const { return failed_; }

private:
    void run(Engine& engine, const ScriptEvent& event);

    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    bool failed_ = false;
};
