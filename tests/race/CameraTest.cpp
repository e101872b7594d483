// The zoom button and the camera that follows the coin.

#include "engine/Sprite.h"
#include "tests/race/RaceFixture.h"

namespace {

using CameraTest = RaceTest;

// Zooms in, checks the camera against a coin placed by hand and then against the moving one, and
// zooms out to the resting view.
TEST_F(CameraTest, ZoomFollowsTheCoinAndSwitchesBack) {
    boot(800, 480);
    start(0, 0);
    TolvoScene* r = race();
    ASSERT_FLOAT_EQ(config().escala, 0.625f);
    ASSERT_FLOAT_EQ(config().escalaZoom, 1.0f);
    ASSERT_NE(r->spriteZoomOn, nullptr);
    EXPECT_TRUE(r->spriteZoomOn->isVisible());
    EXPECT_FALSE(r->spriteZoomOff->isVisible());

    game().tap(centre(r->rectZoom));
    EXPECT_TRUE(r->zoomActivo);
    EXPECT_FALSE(r->spriteZoomOn->isVisible());
    EXPECT_TRUE(r->spriteZoomOff->isVisible());
    EXPECT_FLOAT_EQ(r->nodoMundo->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(r->nodoMundo->getPosition().x, 400.0f - r->xMoneda);

    // The coin is placed by hand and the camera called directly, so no physics step moves it in
    // between. At scale 1 the container goes to the window's centre minus the coin: 400 - 100 =
    // 300 and 240 - 700 = -460.
    r->xMoneda = 100.0f;
    r->yMoneda = 700.0f;
    r->controlarCoordenadasPantalla();
    EXPECT_FLOAT_EQ(r->nodoMundo->getPosition().x, 300.0f);
    EXPECT_FLOAT_EQ(r->nodoMundo->getPosition().y, -460.0f);

    // Every frame the coin's image lands at the window's centre.
    for (int i = 0; i < 30; ++i) {
        game().advance(1);
        const Point seen = GameHarness::worldCentre(r->spriteMoneda);
        ASSERT_NEAR(seen.x, 400.0f, 0.01f);
        ASSERT_NEAR(seen.y, 240.0f, 0.01f);
    }

    game().tap(centre(r->rectZoom));
    EXPECT_FALSE(r->zoomActivo);
    EXPECT_FLOAT_EQ(r->nodoMundo->getScale(), config().escala);
    // With the zoom off the container rests at the margins, whatever the coin does in these
    // frames.
    game().advance(10);
    EXPECT_FLOAT_EQ(r->nodoMundo->getPosition().x, config().margenX);
    EXPECT_FLOAT_EQ(r->nodoMundo->getPosition().y, config().margenY);
}

TEST_F(CameraTest, SmallWindowsZoomToTwiceTheScale) {
    boot(410, 308);
    start(0, 0);
    TolvoScene* r = race();
    const float e = config().escala;
    // Below 0.5 the doubled scale stays under 1. At the 0.625 of the test above doubling would
    // give 1.25, yet the zoomed scale there is 1.
    ASSERT_LT(e, 0.5f);
    game().tap(centre(r->rectZoom));
    EXPECT_FLOAT_EQ(r->nodoMundo->getScale(), e + e);
    game().tap(centre(r->rectZoom));
    EXPECT_FLOAT_EQ(r->nodoMundo->getScale(), e);
}

TEST_F(CameraTest, NoZoomButtonsAtFullScale) {
    start(0, 0);
    TolvoScene* r = race();
    // The case depends on the fixture's default window reaching full scale, hence the assertion.
    ASSERT_GE(config().escala, 1.0f);
    EXPECT_EQ(r->spriteZoomOn, nullptr);
    EXPECT_EQ(r->spriteZoomOff, nullptr);
    EXPECT_EQ(game().findSprite("PX-KT-IZoom-on.png"), nullptr);
    // The empty rectangle still holds its corner (0, 0).
    game().tap(0.0f, 0.0f);
    game().tap(centre(r->rectZoom));
    EXPECT_FALSE(r->zoomActivo);
    EXPECT_FLOAT_EQ(r->nodoMundo->getScale(), config().escala);
}

}  // namespace
