// No course has a dead end: wherever the coin comes to rest with the player
// in control, on every course at every difficulty, timed and practice, some
// lean gets it moving again and on to a finish or a loss. The checker itself
// is shown to find the dead end of a course row that makes one.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "race/TablasCursos.h"
#include "tools/autoplay/DeadEndChecker.h"

namespace T = TablasCursos;

namespace {

const int kSequences = 40;
const int kSeconds = 60;

using Combination = std::tuple<int, int, bool>; // course, difficulty, practice

class DeadEndTest : public ::testing::TestWithParam<Combination> {};

TEST_P(DeadEndTest, EveryRestingPlaceLeadsOn) {
    const int course = std::get<0>(GetParam());
    DeadEndChecker checker(course, std::get<1>(GetParam()), std::get<2>(GetParam()));
    const DeadEndChecker::Report report = checker.check(kSequences, kSeconds);
    EXPECT_FALSE(report.places.empty());
    for (const DeadEndChecker::Place& p : report.deadEnds) {
        ADD_FAILURE() << "dead end at (" << p.x << ", " << p.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(AllCourses, DeadEndTest,
                         ::testing::Combine(::testing::Range(0, T::NUM_CURSOS), ::testing::Range(0, 3),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Combination>& info) {
                             return "course" + std::to_string(std::get<0>(info.param)) +
                                    "_difficulty" + std::to_string(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "_practice" : "_timed");
                         });

// Pyramid with a roof over the finish that reaches its right flank, and a
// small pyramid on the roof: a coin that goes down the right flank comes to
// rest between the flank and the small pyramid, too steep both ways.
TEST(DeadEndCheckerTest, FindsTheValleyOfARoofAgainstTheFlank) {
    float platforms[T::MAX_PLATAFORMAS][4][2];
    std::memcpy(platforms, T::plataformas[3], sizeof platforms);
    const float roof[4][4][2] = {
        {{1578, 492}, {1578, 430}, {1775, 430}, {1775, 492}},
        {{1600, 542}, {1600, 492}, {1750, 492}, {1750, 542}},
        {{1625, 592}, {1625, 542}, {1725, 542}, {1725, 592}},
        {{1650, 642}, {1650, 592}, {1700, 592}, {1700, 642}},
    };
    std::memcpy(platforms[16], roof, sizeof roof);

    DeadEndChecker checker(3, 1, false, platforms);
    const DeadEndChecker::Report report = checker.check(kSequences, kSeconds);
    bool inTheValley = false;
    for (const DeadEndChecker::Place& p : report.deadEnds) {
        if (p.x > 1466.0f && p.x < 1600.0f && p.y > 500.0f && p.y < 640.0f) inTheValley = true;
    }
    EXPECT_TRUE(inTheValley) << report.deadEnds.size() << " dead ends, none in the valley";
}

} // namespace
