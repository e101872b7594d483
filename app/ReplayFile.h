#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

// A recorded session (--record, --replay): how it started and everything
// that was fed to the game, frame by frame. The file is text, one entry a
// line:
//
//   tolvo-replay 1              the format and its version (first line)
//   window W H                  the game's size in points (second entry)
//   race C D timed|kids         started straight in a race (optional)
//   frame N DT CLOCK            frame N ran with DT elapsed seconds at clock
//                               reading CLOCK (microseconds); frames are
//                               numbered from 0, one after another (DT and
//                               CLOCK say what the recording saw; a replay
//                               runs every frame at the fixed step)
//   down X Y | up X Y           a touch began or ended at view point X Y
//   tilt X Y Z                  one accelerometer reading (g)
//   hold X Y Z                  a reading delivered every running frame from now on
//   release                     no held reading any more
//   background | foreground     the application left or came back
//
// An input line belongs before the next frame line: it happened after the
// frame before had run. '#' starts a comment; blank lines are skipped.
struct ReplayStart {
    int width = 0;
    int height = 0;
    bool race = false;
    int course = 0;
    int difficulty = 0;
    bool kids = false;
};

struct Replay {
    ReplayStart start;
    // Inputs and frames (EngineInput::Frame) in the order they happened.
    std::vector<EngineInput> entries;
    std::int64_t frames = 0;
};

struct ReplayParse {
    bool ok = true;
    int errorLine = 0;
    std::string error;  // "line N: ..."
    Replay replay;
};

// The version this program writes and reads.
const int kReplayVersion = 1;

ReplayParse parseReplay(const std::string& text);

// The first lines of a file, up to the first frame.
std::string replayHeader(const ReplayStart& start);
// One entry as its line, with the newline. Numbers are written so that they
// read back exactly.
std::string replayLine(const EngineInput& entry);
