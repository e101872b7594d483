// A fair ramp for a first-time player: the keyboard newcomer (a quarter of
// a second late, full lean or none, with slips) wins every course at Easy
// and at Medium in at least a third of its seeds.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "race/TablasCursos.h"
#include "tools/autoplay/NewcomerController.h"

namespace {

const int kSeeds = 60;

using Combination = std::tuple<int, int>; // course, difficulty

class NewcomerTest : public ::testing::TestWithParam<Combination> {};

TEST_P(NewcomerTest, WinsAtLeastAThirdOfTheSeeds) {
    const int course = std::get<0>(GetParam());
    const int difficulty = std::get<1>(GetParam());
    int won = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        if (NewcomerController::wins(course, difficulty, false, static_cast<unsigned>(seed))) ++won;
    }
    EXPECT_GE(3 * won, kSeeds) << won << " of " << kSeeds;
    RecordProperty("won", won);
}

INSTANTIATE_TEST_SUITE_P(AllCourses, NewcomerTest,
                         ::testing::Combine(::testing::Range(0, TablasCursos::NUM_CURSOS), ::testing::Range(0, 2)),
                         [](const ::testing::TestParamInfo<Combination>& info) {
                             return "course" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == 0 ? "_easy" : "_medium");
                         });

} // namespace
