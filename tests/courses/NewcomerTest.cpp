// A fair ramp for a first-time player: the keyboard newcomer (a quarter of
// a second late, full lean or none, with slips) wins every course at Easy
// and at Medium in at least a third of its seeds, and the courses it has
// been tuned on get harder in order.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "race/TablasCursos.h"
#include "tools/autoplay/NewcomerController.h"

namespace {

const int kSeeds = 60;

// Seeds won at a course and difficulty, played once per test program.
int won(int course, int difficulty) {
    static std::map<std::pair<int, int>, int> cache;
    const auto key = std::make_pair(course, difficulty);
    const auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    int count = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        if (NewcomerController::wins(course, difficulty, false, static_cast<unsigned>(seed))) ++count;
    }
    cache[key] = count;
    return count;
}

using Combination = std::tuple<int, int>; // course, difficulty

class NewcomerTest : public ::testing::TestWithParam<Combination> {};

TEST_P(NewcomerTest, WinsAtLeastAThirdOfTheSeeds) {
    const int count = won(std::get<0>(GetParam()), std::get<1>(GetParam()));
    EXPECT_GE(3 * count, kSeeds) << count << " of " << kSeeds;
    RecordProperty("won", count);
}

INSTANTIATE_TEST_SUITE_P(AllCourses, NewcomerTest,
                         ::testing::Combine(::testing::Range(0, TablasCursos::NUM_CURSOS), ::testing::Range(0, 2)),
                         [](const ::testing::TestParamInfo<Combination>& info) {
                             return "course" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == 0 ? "_easy" : "_medium");
                         });

// The ramp: a course's wins, Easy and Medium together, are at most
// kTolerance above those of any course before it in the ramp (a few seeds
// either way are the noise of 60 players). Oh Mummy is still won more
// often than Pyramid and joins the ramp once it is made harder.
const int kRamp[] = {0, 1, 2, 3, 5, 6, 7};
// On arm64 Debian's Box2D fuses multiply-adds, so every newcomer's race
// differs in the last bits from the x86-64 build the ramp is tuned on
// (README, Maintainers) and a few more seeds change sides there.
#if defined(__aarch64__)
const int kTolerance = 10; // of 2 x 60 races: 8 points
#else
const int kTolerance = 6; // of 2 x 60 races: 5 points
#endif

TEST(NewcomerRampTest, CoursesGetHarderInOrder) {
    int fewest = 2 * kSeeds;
    int hardest = -1;
    for (int course : kRamp) {
        const int both = won(course, 0) + won(course, 1);
        EXPECT_LE(both, fewest + kTolerance) << "course " << course << " is won " << both << " times of "
                                             << 2 * kSeeds << ", course " << hardest << " only " << fewest;
        if (both < fewest) {
            fewest = both;
            hardest = course;
        }
    }
}

} // namespace
