#pragma once

#include <iosfwd>
#include <string>

class Engine;

// Writes one line for every race that ends while a session is recorded or
// replayed, so that a replay can be checked against its recording:
//   finished course=0 difficulty=0 mode=timed time=00:08.40
//   lost course=3 difficulty=2 mode=kids time=00:12.03
// (the autoplay controller's result line). Called from the frame hook.
class RaceResults {
public:
    explicit RaceResults(std::ostream& out) : out_(out) {}

    void onFrame(Engine& engine);

private:
    std::ostream& out_;
    bool running_ = false;
};
