// When the page's frames rest on a timer and when they come back to the
// animation frames.

#include <gtest/gtest.h>

#include <string>

#include "platform/web/FramePace.h"

namespace {

const int kStill = FramePace::kStillFrames;

// Frames in order, as a string: 'd' drew, '.' drew nothing, 'w' an input
// woke the loop. Returns whether the frames rest after each step.
std::string restingAfter(FramePace& pace, const std::string& steps) {
    std::string out;
    for (const char step : steps) {
        if (step == 'w') {
            pace.wake();
        } else {
            pace.afterFrame(step == 'd');
        }
        out += pace.resting() ? 'R' : '-';
    }
    return out;
}

TEST(FramePace, RestsOnlyAfterTheWholeRunOfStillFrames) {
    const std::string still(kStill, '.');
    const std::string almost(kStill - 1, '.');
    struct Case {
        const char* what;
        std::string steps;
        std::string resting;
    };
    const Case cases[] = {
        {"a picture that changes every frame", std::string(3 * kStill, 'd'),
         std::string(3 * kStill, '-')},
        {"still frames, one short", almost, std::string(kStill - 1, '-')},
        {"the whole run of still frames", still, std::string(kStill - 1, '-') + "R"},
        {"a drawn frame starts the count again", almost + "d" + almost,
         std::string(2 * kStill - 1, '-')},
        {"resting goes on while nothing is drawn", still + "...",
         std::string(kStill - 1, '-') + "RRRR"},
        {"a drawn frame ends the rest", still + "d.", std::string(kStill - 1, '-') + "R--"},
        {"an input ends the rest and starts the count again", still + "w" + almost + ".",
         std::string(kStill - 1, '-') + "R-" + std::string(kStill - 1, '-') + "R"},
    };
    for (const Case& c : cases) {
        FramePace pace;
        EXPECT_EQ(restingAfter(pace, c.steps), c.resting) << c.what;
    }
}

}  // namespace
