// The race scene itself: tilt steering, the coin image, the engine loop,
// touch routing and the scene's life.

#include <cmath>

#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "tests/race/RaceFixture.h"

namespace {

// The fractions multiply gravedad, which is negative here (-60). A sideways of 0.3 therefore means
// a gravity x of -18, and a down of 0.7 a gravity y of -42.
struct TiltCase {
    double reading;
    float sideways;  // expected gravity as fractions of gravedad
    float down;
};

class TiltTest : public RaceTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltTest, ReadingTurnsTheGravity) {
    const TiltCase& c = GetParam();
    start(0, 1);
    const float g = race()->gravedad;
    ASSERT_FLOAT_EQ(g, -60.0f);
    game().tilt(c.reading);
    game().advance(1);
    EXPECT_NEAR(gravity().x, c.sideways * g, 1e-4);
    EXPECT_NEAR(gravity().y, c.down * g, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Readings, TiltTest,
                         ::testing::Values(TiltCase{0.0, 0.0f, 1.0f}, TiltCase{-0.3, 0.3f, 0.7f},
                                           TiltCase{0.3, -0.3f, 0.7f}, TiltCase{0.9, -0.5f, 0.5f},
                                           TiltCase{-0.9, 0.5f, 0.5f}, TiltCase{0.5, -0.5f, 0.5f}));

using SceneCoreTest = RaceTest;

TEST_F(SceneCoreTest, TiltEventIsSentOncePerSceneWithTheReadingTruncated) {
    start(3, 0);
    game().tilt(-1.7);
    game().advance(3);
    // Truncation goes towards zero, so -1.7 is sent as -1; rounding down would have sent -2.
    EXPECT_EQ(timesSent("Usabilidad Acelerometro Pyramid -1"), 1);

    // A restart keeps the scene, so no second event.
    game().tap(centre(race()->rectPausa));
    game().tap(centre(race()->popupPause->rectReiniciar));
    game().tilt(0.2);
    game().advance(3);
    int tiltEvents = 0;
    // Match on the word alone: a second event for the reading 0.2 would carry another number, and
    // a search for the first event's full text would miss it.
    for (const std::string& e : game().events()) {
        tiltEvents += e.find("Acelerometro") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(tiltEvents, 1);
}

TEST_F(SceneCoreTest, TiltingMovesACoinThatCameToRest) {
    start(0, 0);
    TolvoScene* r = race();
    game().advance(150);
    // Box2D leaves a sleeping body asleep when the world's gravity changes, so the coin can only
    // move below if the scene wakes it. Starting from rest also rules out movement left over from
    // the fall.
    ASSERT_FALSE(r->cuerpoMoneda->IsAwake());  // settled on the top floor
    const float x0 = r->xMoneda;
    // A negative reading turns the (negative) gravity towards the left.
    game().tilt(-0.5);
    game().advance(30);
    EXPECT_GT(x0 - r->xMoneda, 5.0f);
}

TEST_F(SceneCoreTest, CoinImageFollowsTheBody) {
    start(0, 0);
    TolvoScene* r = race();
    // With gravity and both velocities at zero, the frame should add no motion of its own to the
    // pose set here.
    r->mundo->SetGravity(b2Vec2(0.0f, 0.0f));
    r->cuerpoMoneda->SetTransform(b2Vec2(10.0f, 15.0f), static_cast<float>(M_PI / 2));
    r->cuerpoMoneda->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    r->cuerpoMoneda->SetAngularVelocity(0.0f);
    game().advance(1);
    // Box2D angles are radians counted anticlockwise, while the sprite turns clockwise in degrees,
    // hence the change of sign: pi/2 becomes -90.
    EXPECT_NEAR(r->spriteMoneda->getRotation(), -90.0f, 1e-3);
    // One metre of the physics world is 32 pixels, so a body at x = 10 is drawn at 320.
    EXPECT_FLOAT_EQ(r->xMoneda, r->cuerpoMoneda->GetPosition().x * 32.0f);
    EXPECT_FLOAT_EQ(r->spriteMoneda->getPosition().x, r->xMoneda);
    EXPECT_FLOAT_EQ(r->spriteMoneda->getPosition().y, r->yMoneda);
}

TEST_F(SceneCoreTest, RaceClockRunsInTimedRacesOnly) {
    start(0, 0);
    game().advance(60);
    // 60 frames of 16 667 us: one second and a few microseconds.
    EXPECT_EQ(race()->etiquetaCrono->getString(), "00:01.00");

    start(0, 0, true);
    EXPECT_EQ(race()->etiquetaCrono, nullptr);
    game().advance(60);
    EXPECT_EQ(game().findLabel("00:01.00"), nullptr);
}

struct LoopCase {
    bool effects;
    bool music;
    bool engineLoop;
};

class EngineLoopTest : public RaceTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(EngineLoopTest, PlaysOnlyWithEffectsOnAndMusicOff) {
    const LoopCase& c = GetParam();
    // Both settings must be in place before the race is built, because the sounds checked below
    // are requested while it starts.
    config().sonidoActivo = c.effects;
    config().musicaActiva = c.music;
    game().clearLog();
    game().startRace(0, 0);
    bool looped = false;
    for (const EventLog::SoundRequest& s : game().sounds()) {
        looped = looped || (s.action == "play" && s.file == kMotor && s.loop);
    }
    EXPECT_EQ(looped, c.engineLoop);
    // The start sound depends on the effects setting alone: with effects and music both on it
    // still plays, though the engine loop does not.
    EXPECT_EQ(timesPlayed(kStart), c.effects ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, EngineLoopTest,
                         ::testing::Values(LoopCase{true, false, true}, LoopCase{true, true, false},
                                           LoopCase{false, false, false}, LoopCase{false, true, false}));

TEST_F(SceneCoreTest, BuildSendsTheRaceEventsInOrder) {
    game().clearLog();
    game().startRace(4, 2, false, 1);
    const std::vector<std::string> events = game().events();
    ASSERT_EQ(events.size(), 2u);
    // The literal is split after \xb1 because a hex escape takes in every hex digit that follows,
    // and the "a" would become part of it.
    EXPECT_EQ(events[0], "Usabilidad PartidasMoneda Espa\xc3\xb1" "a 0");
    EXPECT_EQ(events[1], "JuegoTolvo Totales Oh Mummy 0");
    EXPECT_EQ(std::string(race()->nombreCorto), "Oh Mummy");
    // "Oh Mummy" fills indices 0 to 7, so the terminator must sit at index 8.
    EXPECT_EQ(race()->nombreCorto[8], '\0');

    game().clearLog();
    game().startRace(6, 0, true);
    EXPECT_EQ(game().events().back(), "JuegoKid Totales ASTR 0");
}

TEST_F(SceneCoreTest, TouchesInAnUnknownViewModeAreIgnored) {
    start(0, 0);
    // Other tests open the pause popup with this same tap, so the view mode is what makes the
    // difference here.
    race()->modoVista = static_cast<TolvoScene::Modos_vista>(0);
    game().tap(centre(race()->rectPausa));
    EXPECT_FALSE(GameHarness::shown(race()->popupPause));
    EXPECT_TRUE(race()->isUpdateScheduled());
    EXPECT_EQ(timesPlayed(kTecla), 0);
}

TEST_F(SceneCoreTest, SharedStateForgetsADestroyedRace) {
    start(0, 0);
    TolvoScene* first = race();
    EXPECT_EQ(config().escenaCarrera, first);

    // The next race is built before the old one goes: it must stay named.
    start(1, 0);
    // The old scene may clear the shared pointer on its way out only if it still points to itself;
    // clearing it regardless would leave the new race unnamed.
    EXPECT_EQ(config().escenaCarrera, race());

    game().tap(centre(race()->rectPausa));
    game().tap(centre(race()->popupPause->rectVolver));
    EXPECT_EQ(game().screenName(), "SelEscenario");
    EXPECT_EQ(config().escenaCarrera, nullptr);
    // Going to the background now touches no race.
    game().background();
    game().foreground();
    EXPECT_EQ(game().screenName(), "SelEscenario");
}

}  // namespace
