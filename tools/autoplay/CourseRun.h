#pragma once

#include "tools/autoplay/CourseSim.h"

// The outcome of one race played headless by the autoplay controller.
struct CourseRun {
    CourseSim::State state = CourseSim::Running;
    bool lostControl = false; // off course or trapped at some point
    int frames = 0;
    float milliseconds = 0.0f; // race time as the race clock shows it

    // Plays course / difficulty / mode with the controller until the race is
    // over (it is lost at five minutes at the latest).
    static CourseRun play(int course, int difficulty, bool kids);
};
