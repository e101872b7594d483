#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "tools/autoplay/Command.h"
#include "tools/autoplay/CourseRoute.h"
#include "tools/autoplay/Observation.h"
#include "tools/autoplay/SeededRandom.h"

// A first-time player on the keyboard. It knows the way down the course
// (the autoplay's route) but sees the coin a quarter of a second late, only
// ever holds Left, Right or nothing (the keyboard's lean builds up and
// returns as the game's does), misjudges the speed it wants, and now and
// then presses the wrong way or lets go for a moment. Never the push
// buttons. Each seed is another such player, the same on every run.
class KeyboardTilt;

class NewcomerController {
public:
    static constexpr int kReactionFrames = 15; // 0.25 s

    NewcomerController(int course, int difficulty, std::uint32_t seed);
    ~NewcomerController();
    NewcomerController(const NewcomerController&) = delete;
    NewcomerController& operator=(const NewcomerController&) = delete;

    Command step(const Observation& seen);

    // Plays a timed race (or a practice one) headless with the seed's
    // player; whether it reached the finish.
    static bool wins(int course, int difficulty, bool kids, std::uint32_t seed);

private:
    // Which key the player means to hold for what it saw: -1, 0 or 1.
    int decide(const Observation& seen);

    const CourseRoute& route_;
    float gravity_;
    float scale_;
    SeededRandom random_;
    std::deque<Observation> seen_;
    std::unique_ptr<KeyboardTilt> keys_;
    std::size_t leg_ = 0;
    float caution_;    // share of the route's speed the player dares
    float aimError_;   // course units the player misjudges each target by
    int slipFrames_ = 0;
    int slipKey_ = 0;
};
