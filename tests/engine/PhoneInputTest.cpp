// Input as a phone gives it: sensor readings in m/s^2 along the device's
// axes, and touches with pointer ids held at the same time.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/phone/PhoneTilt.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(PhoneInputTest, SensorReadingsBecomeTheGamesTilt) {
    const double g = PhoneTilt::kStandardGravity;
    struct Case {
        const char* name;
        float x, y, z;
        int rotation;
        double gx, gy, gz;
    };
    const Case cases[] = {
        {"flat, face up", 0, 0, 9.80665f, 90, 0, 0, -1},
        // Landscape with the device's top to the left: lowering the
        // picture's right edge (the device's bottom) lifts its top, and the
        // sensor reads the lift along the device's y.
        {"landscape 90, right edge down", 0, 4.9f, 8.5f, 90, 4.9 / g, 0, -8.5 / g},
        {"landscape 90, left edge down", 0, -4.9f, 8.5f, 90, -4.9 / g, 0, -8.5 / g},
        {"landscape 270, right edge down", 0, -4.9f, 8.5f, 270, 4.9 / g, 0, -8.5 / g},
        // The device's x axis runs along the picture's height, turned, not mirrored.
        {"landscape 90, the device's right side down", 4.9f, 0, 8.5f, 90, 0, -4.9 / g, -8.5 / g},
        {"landscape 270, the device's right side down", 4.9f, 0, 8.5f, 270, 0, 4.9 / g, -8.5 / g},
        {"portrait, right edge down", -4.9f, 0, 8.5f, 0, 4.9 / g, 0, -8.5 / g},
        {"upside down, right edge down", 4.9f, 0, 8.5f, 180, 4.9 / g, 0, -8.5 / g},
        {"unknown rotation is taken as 0", -4.9f, 0, 8.5f, 45, 4.9 / g, 0, -8.5 / g},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Acceleration a = PhoneTilt::toGame(c.x, c.y, c.z, c.rotation);
        EXPECT_NEAR(a.x, c.gx, 1e-6);
        EXPECT_NEAR(a.y, c.gy, 1e-6);
        EXPECT_NEAR(a.z, c.gz, 1e-6);
    }
}

// Both push buttons held, then pause tapped with a third finger: the pause
// opens, and letting the two go later touches nothing of the pause popup.
TEST(PhoneInputTest, TouchesHeldTogetherEachEndOnTheirOwn) {
    GameHarness game;
    game.startRace(0, 0);
    game.advance(20);
    TolvoScene* race = game.runningLayer<TolvoScene>();
    ASSERT_NE(race, nullptr);
    auto view = [&](const Rect& r) {
        return game.scenes().convertToView(Point(r.getMidX(), r.getMidY()));
    };
    Engine& engine = game.engine();
    engine.touchBegan(view(race->rectBotonIzquierdo), 1);
    engine.touchBegan(view(race->rectBotonDerecho), 2);
    engine.touchBegan(view(race->rectPausa), 3);
    engine.touchEnded(view(race->rectPausa), 3);
    EXPECT_EQ(race->modoVista, TolvoScene::VISTA_PAUSA);
    engine.touchEnded(view(race->rectBotonDerecho), 2);
    engine.touchEnded(view(race->rectBotonIzquierdo), 1);
    game.advance(5);
    EXPECT_EQ(game.screenName(), "TolvoScene");
    EXPECT_EQ(race->modoVista, TolvoScene::VISTA_PAUSA);
}

}  // namespace
