#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "tools/autoplay/Command.h"

class TolvoScene;

// One timed race at Easy as the autoplay controller plays it, kept frame by
// frame so that a benchmark can play it again without the controller: the
// input of every frame and what it did to the world. Only frames after
// which the race still runs are kept (the finish frame is left out).
struct RaceRecording {
    struct Frame {
        Command command;     // tilt reading and push of the frame
        b2Vec2 gravity;      // the world's gravity once the reading turned it
        b2Vec2 coinAfter;    // the coin's position after the frame's step
    };
    int course = 0;
    std::vector<Frame> frames;

    // Recorded once per course per process, in the shared game.
    static const RaceRecording& of(int course);
};

// Feeds one recorded frame's input to the running race the way a player's
// device does: the accelerometer reading, then a tap on the push button.
void deliverInput(TolvoScene& race, const Command& command);
