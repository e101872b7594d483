// Every course, difficulty and mode played through the real race scene by
// the autoplay controller, which only tilts and taps the push buttons.

#include <regex>
#include <sstream>
#include <tuple>

#include "engine/TextLabel.h"
#include "tests/race/RaceFixture.h"
#include "tools/autoplay/SceneAutoplay.h"

namespace {

using Combination = std::tuple<int, int, bool>;  // course, difficulty, practice

class AutoplayRaceTest : public RaceTest, public ::testing::WithParamInterface<Combination> {};

TEST_P(AutoplayRaceTest, FinishesWithinFiveMinutes) {
    const int course = std::get<0>(GetParam());
    const int difficulty = std::get<1>(GetParam());
    const bool kids = std::get<2>(GetParam());
    start(course, difficulty, kids);

    SceneAutoplay player(game().engine(), course, difficulty, kids, nullptr);
    player.setQuitOnEnd(false);
    player.attach();
    // Five minutes of race are 18 000 frames; the race is lost by then.
    ASSERT_TRUE(game().advanceUntil([&] { return player.result() != SceneAutoplay::Running; }, 18100));

    EXPECT_EQ(player.result(), SceneAutoplay::Finished) << player.resultLine();
    TolvoScene* r = race();
    if (kids) {
        EXPECT_EQ(r->modoVista, TolvoScene::VISTA_CONGRAT);
        EXPECT_TRUE(GameHarness::shown(r->popupCongrat));
    } else {
        EXPECT_FALSE(player.droppedInTimedRace()) << player.resultLine();
        // An empty store: every finished timed race earns first place.
        EXPECT_EQ(r->modoVista, TolvoScene::VISTA_RECORD);
        EXPECT_TRUE(GameHarness::shown(r->popupRecord));
        EXPECT_EQ(r->popupRecord->etiquetaPosicion->getString(), "01");
    }
    RecordProperty("race_time", player.timeText());
}

INSTANTIATE_TEST_SUITE_P(AllCourses, AutoplayRaceTest,
                         ::testing::Combine(::testing::Range(0, 8), ::testing::Range(0, 3),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Combination>& info) {
                             return "course" + std::to_string(std::get<0>(info.param)) + "_difficulty" +
                                    std::to_string(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "_kids" : "_timed");
                         });

using AutoplayLineTest = RaceTest;

TEST_F(AutoplayLineTest, FinishedRaceReportsItsTimeAndSucceeds) {
    start(3, 1);
    std::ostringstream out;
    const int status = runSceneAutoplay(game().engine(), 3, 1, false, out);
    EXPECT_EQ(status, 0);
    const std::string line = out.str();
    EXPECT_TRUE(std::regex_match(line, std::regex("finished course=3 difficulty=1 mode=timed "
                                                  "time=[0-9]{2}:[0-9]{2}\\.[0-9]{2}\n")))
        << line;
    // The reported time is the one the race clock shows.
    EXPECT_NE(line.find(race()->etiquetaCrono->getString()), std::string::npos) << line;
}

TEST_F(AutoplayLineTest, LostRaceFails) {
    start(2, 0, true);
    loseRace();
    std::ostringstream out;
    EXPECT_EQ(runSceneAutoplay(game().engine(), 2, 0, true, out), 1);
    EXPECT_EQ(out.str().rfind("lost course=2 difficulty=0 mode=kids time=", 0), 0u) << out.str();
}

}  // namespace
