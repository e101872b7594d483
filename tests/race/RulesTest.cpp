// The race rules: finish boxes, leaving the course, the trap zone, the ship,
// losing, the banner line.

#include <cmath>

#include "engine/Sprite.h"
#include "tests/race/RaceFixture.h"

namespace {

// Each test starts a fresh race, puts the coin at a chosen point, runs the race rules once through
// judge() and reads the verdict back from the scene. The table cases turn the scene's view mode
// and input switches into one Outcome through outcome(). The later tests first write scene fields
// such as the clock, the ship's position or the previous speed, then check gravity, sounds, events
// and popups. A race must be started before judge() is called, because judge() works on the
// running scene. Starting one also clears the log, so the sound and event counts are per race.
enum Outcome { Nothing, Finished, Dropping, Lost };

// Indexed by the enumerator's value, so the strings must stay in the order of Outcome and a new
// outcome needs a name here too.
const char* name(Outcome o) {
    static const char* const names[] = {"nothing", "finished", "dropping", "lost"};
    return names[o];
}

// The text in what also becomes part of the generated test name, so it must be unique in the table
// and hold only letters, digits and underscores.
struct RuleCase {
    const char* what;
    int course;
    bool kids;
    float x, y;  // design pixels; y < 0 for the circle cases is filled in below
    Outcome expected;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RuleCase& c) { return out << c.what; }

// RaceTest is already a ::testing::Test, so only the parameter interface is mixed in;
// TestWithParam would add a second Test base.
class RulesTableTest : public RaceTest, public ::testing::WithParamInterface<RuleCase> {
protected:
    // The view mode is read before the input switches because a finished race can have the
    // accelerometer off and touch on, a mix that would fail the check at the end.
    Outcome outcome() {
        TolvoScene* r = race();
        if (r->modoVista == TolvoScene::VISTA_GAMEOVER) {
            return Lost;
        }
        if (r->modoVista == TolvoScene::VISTA_CONGRAT || r->modoVista == TolvoScene::VISTA_RECORD) {
            return Finished;
        }
        if (!r->isAccelerometerEnabled() && !r->isTouchEnabled()) {
            return Dropping;
        }
        // While the race is still in play both inputs go on or off together; one without the other
        // matches no outcome and fails the test.
        EXPECT_TRUE(r->isAccelerometerEnabled() && r->isTouchEnabled());
        return Nothing;
    }
};

TEST_P(RulesTableTest, CoinAtAPoint) {
    const RuleCase& c = GetParam();
    start(c.course, 0, c.kids);
    const bool ended = judge(c.x, c.y);
    const Outcome got = outcome();
    EXPECT_EQ(got, c.expected) << "got " << name(got) << ", expected " << name(c.expected);
    // The rules return true just when the race is over. A dropping coin has lost its controls but
    // the race goes on, so that case expects false.
    EXPECT_EQ(ended, c.expected == Finished || c.expected == Lost);
}

// A point at a distance of 400 design pixels from the centre of a 1024 x 768
// design area, at height y.
float onCircle400(float y) { return 512.0f + std::sqrt(400.0f * 400.0f - (y - 384.0f) * (y - 384.0f)); }

// The circle cases bracket the radius. onCircle400(500) is about 894.8, exactly 400 from the
// centre, and drops; 2 pixels further left the distance is about 398.1 and the coin is still on
// the course. onCircle400(600) is about 848.7, equally far out, but at a height of 600 the rule
// does not apply.
INSTANTIATE_TEST_SUITE_P(
    Courses, RulesTableTest,
    ::testing::Values(
        // Finish boxes are strict: c x 387 is 193.5.
        RuleCase{"start_on_left_bound", 0, false, 193.5f, 300, Nothing},
        RuleCase{"start_inside_left_bound", 0, false, 194, 300, Finished},
        RuleCase{"start_on_right_bound", 0, false, 248, 300, Nothing},
        RuleCase{"start_on_top_bound", 0, false, 220, 336, Nothing},
        RuleCase{"start_on_bottom_bound", 0, false, 220, 226, Nothing},
        RuleCase{"start_finish_in_practice", 0, true, 220, 300, Finished},
        RuleCase{"jungle_finish", 5, false, 877, 118, Finished},
        RuleCase{"jungle_finish_bound", 5, false, 830, 118, Nothing},
        // Side rule: course 1's left limit is 117.5, its right 906.
        RuleCase{"warmup_left_limit", 1, false, 117.5f, 600, Nothing},
        RuleCase{"warmup_past_left", 1, false, 117, 600, Dropping},
        RuleCase{"warmup_right_limit", 1, false, 906, 600, Nothing},
        RuleCase{"warmup_past_right", 1, false, 906.5f, 600, Dropping},
        RuleCase{"warmup_practice_is_forgiven", 1, true, 117, 600, Nothing},
        RuleCase{"pyramid_practice_is_forgiven", 3, true, 100, 600, Nothing},
        RuleCase{"mummy_practice_right_limit", 4, true, 914, 600, Nothing},
        RuleCase{"mummy_practice_past_right", 4, true, 914.5f, 600, Dropping},
        RuleCase{"mummy_timed_past_right", 4, false, 914.5f, 600, Dropping},
        RuleCase{"astr_past_left", 6, false, 101, 600, Dropping},
        RuleCase{"space_past_right", 7, false, 923, 600, Dropping},
        // Circle rule: leaving the circle counts only below 580.
        RuleCase{"start_circle_above_580", 0, false, onCircle400(600), 600, Nothing},
        RuleCase{"start_circle_below_580", 0, false, onCircle400(500), 500, Dropping},
        RuleCase{"classic_circle_above_580", 2, false, onCircle400(600), 600, Nothing},
        RuleCase{"classic_circle_below_580", 2, false, onCircle400(500), 500, Dropping},
        RuleCase{"classic_inside_circle", 2, false, onCircle400(500) - 2.0f, 500, Nothing},
        RuleCase{"classic_practice_circle", 2, true, onCircle400(500), 500, Nothing},
        // The trap zone of course 5, timed races only, strict bounds.
        RuleCase{"jungle_trap", 5, false, 675, 280, Dropping},
        RuleCase{"jungle_trap_bound", 5, false, 600, 280, Nothing},
        RuleCase{"jungle_trap_practice", 5, true, 675, 280, Nothing},
        // Leaving the screen: practice course 1 has no off-course test.
        RuleCase{"bottom_limit", 1, true, 500, -50, Nothing},
        RuleCase{"below_bottom", 1, true, 500, -50.5f, Lost},
        RuleCase{"right_limit", 1, true, 2100, 600, Nothing},
        RuleCase{"past_right", 1, true, 2100.5f, 600, Lost},
        RuleCase{"left_limit", 1, true, -50, 600, Nothing},
        RuleCase{"past_left", 1, true, -50.5f, 600, Lost}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.what); });

using RulesTest = RaceTest;

// onCircle400() has the centre (512, 384) written into it, so another design size would move the
// circle cases off the circle without any of them saying why.
TEST_F(RulesTest, TheDesignAreaIsTheOneTheCircleCasesAssume) {
    start(0, 0);
    EXPECT_FLOAT_EQ(config().anchoDiseno, 1024.0f);
    EXPECT_FLOAT_EQ(config().altoDiseno, 768.0f);
}

TEST_F(RulesTest, OffCourseGravityIsStraightDownExceptOnStart) {
    for (int course : {0, 1}) {
        start(course, 1);
        race()->mundo->SetGravity(b2Vec2(-12.0f, -48.0f));  // as a tilt left it
        // Each point breaks its own course's rule: (912, 384) is 400 from the centre on course 0,
        // and x = 100 is past course 1's left limit of 117.5.
        judge(course == 0 ? 912.0f : 100.0f, 384.0f);
        ASSERT_FALSE(race()->isAccelerometerEnabled());
        if (course == 0) {
            EXPECT_FLOAT_EQ(gravity().x, -12.0f);
            EXPECT_FLOAT_EQ(gravity().y, -48.0f);
        } else {
            EXPECT_FLOAT_EQ(gravity().x, 0.0f);
            EXPECT_FLOAT_EQ(gravity().y, -60.0f);
        }
    }
}

TEST_F(RulesTest, SkidSoundsOnceAndOnlyAboveTwelve) {
    const char* const skid = "PX-KT-SDerrape.ogg";
    for (float speed : {12.5f, 12.0f}) {
        start(1, 0);
        // judge() puts the coin at rest, so the speed that decides the skid is this stored one. It
        // has to be set after start() and before the first judge().
        race()->velocidadAnterior = speed;
        judge(100, 600);
        judge(99, 600);  // still off course
        EXPECT_EQ(timesPlayed(skid), speed > 12.0f ? 1 : 0) << speed;
    }
}

// One fall, one skid: a finish at a ship beyond the side limit runs the
// off-course handling in the same call, after the popup took touch input.
TEST_F(RulesTest, AFallThatEndsAtTheShipSkidsOnce) {
    const char* const skid = "PX-KT-SDerrape.ogg";
    // Without a fall before, the single call at the ship both finishes and skids. With one, the
    // first judge() has already skidded and the call at the ship must not add a second.
    for (bool droppingBefore : {false, true}) {
        start(6, 0);
        TolvoScene* r = race();
        r->velocidadAnterior = 20.0f;
        r->xExtra = 80.0f;
        if (droppingBefore) {
            judge(90.0f, 400.0f);  // off course, high above the ship
        }
        EXPECT_TRUE(judge(80.0f, r->yExtra));
        EXPECT_EQ(timesPlayed(skid), 1) << (droppingBefore ? "dropping before" : "running before");
    }
}

TEST_F(RulesTest, TrapZoneTakesControlSilently) {
    start(5, 2);
    // Well above the skid threshold of 12, so the silence checked below comes from the trap zone
    // and not from a slow coin.
    race()->velocidadAnterior = 20.0f;
    judge(675, 280);
    EXPECT_FALSE(race()->isTouchEnabled());
    EXPECT_FLOAT_EQ(gravity().x, 0.0f);
    EXPECT_FLOAT_EQ(gravity().y, -100.0f);
    EXPECT_TRUE(game().playedSounds().empty());
}

TEST_F(RulesTest, ReachingTheShipBlowsItUpAndFinishes) {
    for (bool kids : {false, true}) {
        for (int course : {6, 7}) {
            start(course, 0, kids);
            TolvoScene* r = race();
            // A nonzero margin makes the vertical offset of the explosion sprite visible in the
            // position check below.
            config().margenY = 16.0f;
            // 49 off on both axes is about 69 from the ship in a straight line, yet it counts: the
            // reach is a square of 50 to each side, not a circle.
            judge(r->xExtra + 49.0f, r->yExtra - 49.0f);
            EXPECT_EQ(timesPlayed("PX-KT-SExplosion.ogg"), 1);
            EXPECT_FALSE(r->spriteExtra1->isVisible());
            EXPECT_TRUE(r->spriteExtra2->isVisible());
            EXPECT_FLOAT_EQ(r->spriteExtra2->getPosition().x, r->xExtra);
            EXPECT_FLOAT_EQ(r->spriteExtra2->getPosition().y, r->yExtra + 16.0f);
            EXPECT_NE(r->modoVista, TolvoScene::VISTA_JUEGO);
            EXPECT_EQ(timesPlayed(kMeta), 1);
        }
    }
}

TEST_F(RulesTest, TheShipSquareIsStrict) {
    start(6, 0);
    TolvoScene* r = race();
    // Exactly 50 off on one axis is already outside, and as neither call ends the race, both can
    // share it.
    EXPECT_FALSE(judge(r->xExtra + 50.0f, r->yExtra));
    EXPECT_FALSE(judge(r->xExtra, r->yExtra - 50.0f));
    EXPECT_TRUE(r->spriteExtra1->isVisible());
}

TEST_F(RulesTest, FiveMinutesLoseWhereverTheCoinIs) {
    for (bool kids : {false, true}) {
        start(2, 0, kids);
        TolvoScene* r = race();
        // Both readings are exact in single precision.
        r->relojInicio = 0.0f;
        // The clock counts microseconds: this is just under 10 ms short of five minutes and the
        // race goes on, while exactly 300000000 loses it.
        r->relojActual = 299990016.0f;
        judge(650, 600);
        EXPECT_EQ(r->modoVista, TolvoScene::VISTA_JUEGO);
        r->relojActual = 300000000.0f;
        EXPECT_TRUE(judge(650, 600));
        EXPECT_EQ(r->modoVista, TolvoScene::VISTA_GAMEOVER);
        EXPECT_TRUE(GameHarness::shown(r->popupGameover));
        EXPECT_EQ(timesPlayed(kCaida), 1);
        EXPECT_EQ(timesSent(std::string(kids ? "JuegoKid" : "JuegoEasy") + " Perdidas Classic 0"), 1);
    }
}

TEST_F(RulesTest, FinishOnTheFrameOfTheTimeLimitIsAWin) {
    start(0, 0);
    TolvoScene* r = race();
    // The finish reads the clock again: put the start five minutes back.
    r->relojInicio -= 300000000.0f;
    const Point finish = finishOf(0);
    // Both the finish and the time limit hold in this call, so it shows that the finish takes
    // precedence.
    EXPECT_TRUE(judge(finish.x, finish.y));
    EXPECT_EQ(r->modoVista, TolvoScene::VISTA_RECORD);
    EXPECT_FALSE(GameHarness::shown(r->popupGameover));
    EXPECT_EQ(timesPlayed(kCaida), 0);
    // Searches for the word alone, so a loss event for any course or difficulty would be caught.
    for (const std::string& e : game().events()) {
        EXPECT_EQ(e.find("Perdidas"), std::string::npos) << e;
    }
}

TEST_F(RulesTest, FinishWhileDroppingGivesThePopupTouchInput) {
    start(1, 0);
    judge(100, 600);
    // Makes sure the drop really took touch input away; otherwise the last check would pass
    // without the finish restoring it.
    ASSERT_FALSE(race()->isTouchEnabled());
    const Point finish = finishOf(1);
    EXPECT_TRUE(judge(finish.x, finish.y));
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_RECORD);
    EXPECT_TRUE(race()->isTouchEnabled());
}

TEST_F(RulesTest, FinishInTheFrameOfLeavingTheCourseGivesThePopupTouchInput) {
    // A ship beyond the left limit: one call both finishes and leaves.
    start(6, 0, false);
    race()->xExtra = 80.0f;
    // The off-course handling also runs in this call and switches the accelerometer off, but it
    // must leave touch on, or the popup's buttons could not be pressed.
    EXPECT_TRUE(judge(80.0f, race()->yExtra));
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_RECORD);
    EXPECT_TRUE(race()->isTouchEnabled());
    EXPECT_FALSE(race()->isAccelerometerEnabled());
}

TEST_F(RulesTest, BannerOncePerRace) {
    start(1, 0, true);
    judge(500, 575);
    EXPECT_EQ(hostCalls("showBanner"), 0);
    // The banner line is strict: 575 does not show it, 574 does.
    judge(500, 574);
    EXPECT_EQ(hostCalls("showBanner"), 1);
    judge(500, 500);
    // Going back above the line and below it again must not ask for the banner a second time.
    judge(500, 700);
    judge(500, 500);
    EXPECT_EQ(hostCalls("showBanner"), 1);

    // A restart may show it once more.
    race()->inicializarPartida();
    EXPECT_EQ(hostCalls("hideBanner"), 1);
    judge(500, 500);
    EXPECT_EQ(hostCalls("showBanner"), 2);
}

}  // namespace
