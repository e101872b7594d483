// The headless course world stands in for the race scene in the course
// proof, so it must be the same world: built from the same tables with the
// same bodies, moving the same way under the same tilt, refereed and with
// the ship moving as in the race.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include <box2d/box2d.h>

#include "core/Configuracion.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"
#include "tools/autoplay/CourseSim.h"

namespace {

// Everything Box2D knows about a world's bodies and fixtures, flattened.
std::vector<float> describe(b2World& world) {
    std::vector<float> d;
    d.push_back(world.GetGravity().x);
    d.push_back(world.GetGravity().y);
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        d.push_back(static_cast<float>(b->GetType()));
        d.push_back(b->GetPosition().x);
        d.push_back(b->GetPosition().y);
        d.push_back(b->GetAngle());
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            d.push_back(f->GetDensity());
            d.push_back(f->GetFriction());
            d.push_back(f->GetRestitution());
            d.push_back(static_cast<float>(f->GetType()));
            d.push_back(f->GetShape()->m_radius);
            if (f->GetType() == b2Shape::e_polygon) {
                const b2PolygonShape* p = static_cast<const b2PolygonShape*>(f->GetShape());
                for (int i = 0; i < p->m_count; ++i) {
                    d.push_back(p->m_vertices[i].x);
                    d.push_back(p->m_vertices[i].y);
                }
            }
        }
    }
    return d;
}

using Combination = std::tuple<int, int, bool>; // course, difficulty, practice

class SameWorldTest : public ::testing::TestWithParam<Combination> {};

TEST_P(SameWorldTest, SimBuildsTheRaceWorld) {
    const int course = std::get<0>(GetParam());
    const int difficulty = std::get<1>(GetParam());
    const bool kids = std::get<2>(GetParam());
    GameHarness game;
    game.startRace(course, difficulty, kids);
    TolvoScene* race = game.runningLayer<TolvoScene>();
    ASSERT_NE(race, nullptr);
    CourseSim sim(course, difficulty, kids, game.config()->altoDiseno);

    EXPECT_EQ(describe(*race->mundo), describe(sim.world()));
}

INSTANTIATE_TEST_SUITE_P(AllCourses, SameWorldTest,
                         ::testing::Combine(::testing::Range(0, 8), ::testing::Range(0, 3),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Combination>& info) {
                             return "course" + std::to_string(std::get<0>(info.param)) +
                                    "_difficulty" + std::to_string(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "_practice" : "_timed");
                         });

// The same tilt readings move the coin (and the ship) the same way in the
// race and in the sim, frame by frame.
TEST(SameMotionTest, TiltMovesCoinAndShipAlike) {
    const double tilts[] = {0.0, 0.35, -0.5, 0.2, -0.1, 0.5};
    for (int course : {1, 7}) {
        GameHarness game;
        game.startRace(course, 1, false);
        TolvoScene* race = game.runningLayer<TolvoScene>();
        ASSERT_NE(race, nullptr);
        CourseSim sim(course, 1, false, game.config()->altoDiseno);
        for (int frame = 0; frame < 240; ++frame) {
            const double tilt = tilts[(frame / 40) % 6];
            game.tilt(tilt);
            game.advance(1);
            Command command;
            command.tiltX = tilt;
            sim.step(command);
            const b2Vec2 p = race->cuerpoMoneda->GetPosition();
            ASSERT_FLOAT_EQ(p.x, sim.coin().GetPosition().x) << "course " << course << " frame " << frame;
            ASSERT_FLOAT_EQ(p.y, sim.coin().GetPosition().y) << "course " << course << " frame " << frame;
            if (course == 7) {
                ASSERT_FLOAT_EQ(race->xExtra, sim.shipX()) << "frame " << frame;
            }
        }
    }
}

// The referee's calls at chosen points (course units). Practice races are
// tried where no barrier stands.
struct Call {
    int course;
    bool kids;
    float x, y;
    bool losesControl;
};
const Call kCalls[] = {
    {1, false, 234, 1300, true},   // past the left limit of 235
    {1, false, 236, 1300, false},
    {1, false, 1813, 1300, true},  // past the right limit of 1812
    {1, false, 80, 500, true},
    {1, true, 80, 500, false},     // practice races keep control
    {4, true, 1960, 700, true},    // course 4 applies the rule in practice too
    {5, false, 1350, 560, true},   // the trap zone of the jungle, timed races only
    {5, true, 1350, 560, false},
    {5, false, 1350, 800, false},  // above it
    {2, false, 200, 700, true},    // outside the circle, below its cut
    {2, false, 200, 1200, false},  // outside it above the cut
    {2, true, 60, 700, false},
    {2, false, 1024, 300, false},  // inside
};

TEST(RefereeTest, OffCourseTrapAndCircleCalls) {
    for (const Call& call : kCalls) {
        CourseSim sim(call.course, 0, call.kids);
        sim.coin().SetTransform(b2Vec2(call.x / 64.0f, call.y / 64.0f), 0.0f);
        sim.coin().SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        sim.step(Command());
        EXPECT_EQ(sim.lostControl(), call.losesControl)
            << "course " << call.course << " at (" << call.x << ", " << call.y << ")"
            << (call.kids ? " practice" : " timed");
    }
}

TEST(RefereeTest, FinishBoxAndShip) {
    CourseSim box(0, 0, false);
    box.coin().SetTransform(b2Vec2(440.0f / 64.0f, 560.0f / 64.0f), 0.0f);
    box.step(Command());
    EXPECT_EQ(box.state(), CourseSim::Finished);

    // In practice the ship stands still at 896 design pixels on course 7.
    CourseSim ship(7, 0, true);
    ship.coin().SetTransform(b2Vec2(896.0f / 32.0f, 60.0f / 32.0f), 0.0f);
    ship.step(Command());
    EXPECT_EQ(ship.state(), CourseSim::Finished);
    EXPECT_FLOAT_EQ(ship.shipX(), 896.0f);
}

TEST(RefereeTest, RaceIsLostAfterFiveMinutes) {
    CourseSim sim(0, 0, false);
    while (!sim.over()) sim.step(Command()); // left alone the coin rests on the top floor
    EXPECT_EQ(sim.state(), CourseSim::Lost);
    EXPECT_GE(sim.raceMilliseconds(), 300000.0f);
    EXPECT_LT(sim.raceMilliseconds(), 300000.0f + 17.0f);
}

// Course 6: from 563.2 moving right the ship turns near 844.8 after about
// 1.47 s and is back near 563.2 after about 2.93 s.
TEST(ShipTest, GlidesBetweenItsBoundsInTimedRaces) {
    CourseSim sim(6, 0, false);
    float highest = 0.0f;
    int turnFrame = -1;
    float previous = sim.shipX();
    for (int frame = 1; frame <= 200; ++frame) {
        // Keep the coin away from the ship so the race goes on.
        sim.coin().SetTransform(b2Vec2(10.0f, 20.0f), 0.0f);
        sim.coin().SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        sim.step(Command());
        if (turnFrame < 0 && sim.shipX() == previous) turnFrame = frame;
        highest = std::max(highest, sim.shipX());
        previous = sim.shipX();
    }
    EXPECT_LE(highest, 844.8f);
    EXPECT_GT(highest, 844.8f - 3.3f);
    EXPECT_NEAR(turnFrame / 60.0f, 1.47f, 0.03f);
    EXPECT_NEAR(sim.shipX(), 563.2f + (200 - 2 * turnFrame) * 3.2f, 3.3f);
}

} // namespace
