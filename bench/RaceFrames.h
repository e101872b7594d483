#pragma once

namespace benchmark {
class State;
}

// A running timed race's frames, the course being state.range(0): the
// recorded autoplay race's tilt reading and pushes delivered, then one
// engine update (world step, coin image, clock text, rules, sounds, camera,
// extras, the engine's own work), and with draw the frame drawn into the
// 1280 x 720 target as a window shows it. The race starts afresh when the
// recording is used up; a race that strayed from it ends the benchmark with
// an error.
void raceFrames(benchmark::State& state, bool draw);
