// The proof that every course can be finished: the autoplay controller,
// which only tilts and taps the push buttons, plays every course at every
// difficulty in both modes on the headless course world, within the five
// minutes of a race and, in timed races, without ever going off course.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "tools/autoplay/CourseRun.h"

namespace {

using Combination = std::tuple<int, int, bool>; // course, difficulty, practice

class CourseRunTest : public ::testing::TestWithParam<Combination> {};

TEST_P(CourseRunTest, AutoplayFinishes) {
    const int course = std::get<0>(GetParam());
    const int difficulty = std::get<1>(GetParam());
    const bool kids = std::get<2>(GetParam());

    const CourseRun run = CourseRun::play(course, difficulty, kids);

    EXPECT_EQ(run.state, CourseSim::Finished) << "after " << run.milliseconds << " ms";
    EXPECT_LT(run.milliseconds, 300000.0f);
    if (!kids) {
        EXPECT_FALSE(run.lostControl) << "the coin went off course";
    }

    char line[96];
    std::snprintf(line, sizeof line, "course %d difficulty %d %s: %.2f s (%d frames)", course,
                  difficulty, kids ? "practice" : "timed", run.milliseconds / 1000.0f, run.frames);
    std::printf("%s\n", line);
    RecordProperty("race_seconds", std::to_string(run.milliseconds / 1000.0f));
}

INSTANTIATE_TEST_SUITE_P(AllCourses, CourseRunTest,
                         ::testing::Combine(::testing::Range(0, 8), ::testing::Range(0, 3),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Combination>& info) {
                             return "course" + std::to_string(std::get<0>(info.param)) +
                                    "_difficulty" + std::to_string(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "_practice" : "_timed");
                         });

} // namespace
