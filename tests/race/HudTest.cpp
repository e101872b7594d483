// What the race screen shows besides the course, and its race buttons.

#include <cmath>

#include "engine/Clock.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "race/TablasCursos.h"
#include "tests/race/RaceFixture.h"

namespace {

using HudTest = RaceTest;

// The image that must not be drawn anywhere in a practice race.
const char* const kPanel = "PX-KT-GFondo_HUD.png";

// Finds a node by pointer among the direct children only, in the order getChildren() gives them;
// grandchildren are not searched. Returns -1 if the node is not among them.
int indexOf(Node* parent, const Node* child) {
    const std::vector<Node*> children = parent->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Every start() builds a race for one difficulty, so race() is asked for again in each round
// instead of keeping the pointer of the round before.
TEST_F(HudTest, TimedRaceShowsTheHudAndNoBarriers) {
    const char* const names[] = {"Easy", "Medium", "Tolvo"};
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        start(2, difficulty);
        TolvoScene* r = race();
        ASSERT_NE(r->spriteFondoHUD, nullptr);
        EXPECT_EQ(r->etiquetaDificultad->getString(), names[difficulty]);
        EXPECT_EQ(r->etiquetaMejor->getString(), "00:00.00");
        EXPECT_EQ(r->etiquetaCrono->getString(), "00:00.00");
        ASSERT_NE(game().findLabel("Best"), nullptr);
        ASSERT_NE(game().findLabel("Time"), nullptr);
        EXPECT_TRUE(game().findSprites("PX-KT-GBarrera.png").empty());
        // The barrier slots are filled from index 0 and end with a null, so a null first slot
        // means no barriers at all.
        EXPECT_EQ(r->spritesBarrera[0], nullptr);

        // The texts stand on the panel's vertical centre line.
        const float x = r->spriteFondoHUD->getContentSize().width * 0.45f * config().escala;
        // The line is taken from the panel's own unscaled width: a panel 200 wide at escala 1
        // would put it at x = 90.
        EXPECT_FLOAT_EQ(r->spriteFondoHUD->getPosition().x, x);
        for (const TextLabel* label : {r->etiquetaDificultad, r->etiquetaMejor, r->etiquetaCrono,
                                       game().findLabel("Best"), game().findLabel("Time")}) {
            EXPECT_FLOAT_EQ(label->getPosition().x, x);
        }
        // 40 and 35 design points at escala 1 and escalaCurso 0.5.
        EXPECT_EQ(r->etiquetaCrono->getPointSize(), 20);
        // 35 * 0.5 is 17.5, and the label keeps the whole part, 17.
        EXPECT_EQ(game().findLabel("Best")->getPointSize(), 17);
    }
}

// The HUD pointers must be null, not merely hidden, and the barriers must match the course tables
// in number, image and place.
TEST_F(HudTest, PracticeRaceShowsBarriersAndNoHud) {
    const char* const images[] = {"PX-KT-GBarrera.png",        "PX-KT-GBarrera.png",
                                  "PX-KT-GBarrera.png",        "PX-KT-GBarrera_Madera.png",
                                  "PX-KT-GBarrera_Madera.png", "PX-KT-GBarrera_Roca.png",
                                  "PX-KT-GBarrera_Acero.png",  "PX-KT-GBarrera_Acero.png"};
    for (int course = 0; course < 8; ++course) {
        start(course, 0, true);
        TolvoScene* r = race();
        EXPECT_EQ(r->spriteFondoHUD, nullptr);
        EXPECT_EQ(r->etiquetaDificultad, nullptr);
        EXPECT_EQ(r->etiquetaMejor, nullptr);
        EXPECT_EQ(game().findSprite(kPanel), nullptr);
        EXPECT_EQ(game().findLabel("Best"), nullptr);

        // The expected number comes from the same table for each course, so a change to the table
        // needs no change here.
        const int count = TablasCursos::numeroBarreras(course);
        // Counts by image over what is on screen, so a barrier left over or drawn twice fails even
        // when the slots look right.
        EXPECT_EQ(static_cast<int>(game().findSprites(images[course]).size()), count) << course;
        for (int i = 0; i < count; ++i) {
            ASSERT_NE(r->spritesBarrera[i], nullptr);
            EXPECT_EQ(r->spritesBarrera[i]->getParent(), r->nodoMundo);
            EXPECT_EQ(r->spritesBarrera[i]->getZOrder(), 1);
            // Barrier positions are scaled by escalaCurso (0.5) alone, since the world container
            // carries escala itself: a table x of 300 lands at 150.
            EXPECT_FLOAT_EQ(r->spritesBarrera[i]->getPosition().x, r->barreras[course][i][0] * 0.5f);
        }
        // The slot after the last barrier has to stay null, as it marks the end of the list.
        EXPECT_EQ(r->spritesBarrera[count], nullptr);
    }
}

TEST_F(HudTest, ACourseWhoseFirstBarrierIsZeroHasNone) {
    start(0, 0, true);
    TolvoScene* r = race();
    ASSERT_FALSE(game().findSprites("PX-KT-GBarrera.png").empty());
    // Changed before the finish is reached, because course 1 builds its barriers when Play is
    // tapped. Only the first value of the first barrier is cleared, and that alone has to leave
    // the course without any.
    r->barreras[1][0][0] = 0.0f;
    // The next course builds its barrier images by the same rule.
    reachFinish();
    game().tap(centre(r->popupCongrat->rectPlay));
    ASSERT_EQ(config().escenario, 1);
    // Courses 0 and 1 use the same image, so this also shows that the barriers of course 0 went
    // away with it.
    EXPECT_TRUE(game().findSprites("PX-KT-GBarrera.png").empty());
    EXPECT_EQ(r->spritesBarrera[0], nullptr);
}

TEST_F(HudTest, BestLabelShowsTheTableInForce) {
    // Indexed by course, difficulty and place. The time is in milliseconds: 67350 is 1 minute, 7
    // seconds and 35 hundredths. It is set before start() so that the label is built from it.
    config().tablaRecords[3][1][0].tiempo = 67350.0f;
    start(3, 1);
    EXPECT_EQ(race()->etiquetaMejor->getString(), "01:07.35");
    // Same course, other difficulty: its table was not touched, so the label shows zeros.
    start(3, 0);
    EXPECT_EQ(race()->etiquetaMejor->getString(), "00:00.00");
}

TEST_F(HudTest, ButtonsAndZOrder) {
    boot(800, 480);
    start(0, 0);
    TolvoScene* r = race();
    const float W = config().anchoPantalla;
    const float e = config().escala;

    // The push buttons mirror each other; pause and zoom keep a right margin.
    EXPECT_NEAR(r->rectBotonIzquierdo.getMinX(), W - r->rectBotonDerecho.getMaxX(), 1e-3);
    EXPECT_FLOAT_EQ(r->rectBotonIzquierdo.getMinY(), r->rectBotonDerecho.getMinY());
    // The margin scales with the screen: about 10 points at escala 1.
    EXPECT_NEAR(W - r->rectPausa.getMaxX(), 1024.0f * 0.0098f * e, 1e-3);
    EXPECT_NEAR(W - r->rectZoom.getMaxX(), 1024.0f * 0.0098f * e, 1e-3);
    for (const Sprite* button : {r->spritePausa, r->spriteBotonIzquierdo, r->spriteZoomOn, r->spriteZoomOff}) {
        EXPECT_FLOAT_EQ(button->getScale(), e);
    }
    EXPECT_FLOAT_EQ(r->spritePausa->getPosition().x, r->rectPausa.getMidX());
    // The touch area is as wide as the button is drawn, so the unscaled image width has to be
    // multiplied by escala.
    EXPECT_FLOAT_EQ(r->rectPausa.size.width, r->spritePausa->getContentSize().width * e);

    EXPECT_FALSE(r->spriteAcelera->isVisible());
    EXPECT_FALSE(r->spriteFreno->isVisible());
    EXPECT_FLOAT_EQ(r->spriteFreno->getScale(), e + e);

    // Drawing order: background, world, HUD and buttons, then the popups
    // with the record popup on top.
    const int background = indexOf(r, r->spriteFondo);
    const int world = indexOf(r, r->nodoMundo);
    const int clock = indexOf(r, r->etiquetaCrono);
    const int pause = indexOf(r, r->spritePausa);
    const int over = indexOf(r, r->popupGameover);
    const int congrat = indexOf(r, r->popupCongrat);
    const int paused = indexOf(r, r->popupPause);
    const int record = indexOf(r, r->popupRecord);
    // Each neighbour is compared with the next, which fixes the whole order; a later child is
    // drawn over an earlier one.
    EXPECT_LT(background, world);
    EXPECT_LT(world, clock);
    EXPECT_LT(clock, pause);
    EXPECT_LT(pause, over);
    EXPECT_LT(over, congrat);
    EXPECT_LT(congrat, paused);
    EXPECT_LT(paused, record);
    // The record popup is the very last child, so nothing added to the scene can cover it.
    EXPECT_EQ(record, static_cast<int>(r->getChildren().size()) - 1);
    for (const Node* popup : {static_cast<const Node*>(r->popupGameover), static_cast<const Node*>(r->popupCongrat),
                              static_cast<const Node*>(r->popupPause), static_cast<const Node*>(r->popupRecord)}) {
        EXPECT_FALSE(popup->isVisible());
    }
    EXPECT_EQ(r->spriteEscenario->getZOrder(), 0);
    EXPECT_EQ(r->spriteMoneda->getZOrder(), 1);
    // Scale and margins sit on the container, so what is inside it can be placed in course points
    // without knowing the screen.
    EXPECT_FLOAT_EQ(r->nodoMundo->getScale(), e);
    EXPECT_FLOAT_EQ(r->nodoMundo->getPosition().x, config().margenX);
    EXPECT_FLOAT_EQ(r->nodoMundo->getPosition().y, config().margenY);
}

TEST_F(HudTest, BuildHidesTheBanner) {
    // Drops the calls logged during setup, so that only those made by building the race are
    // counted.
    game().clearLog();
    game().startRace(0, 0);
    EXPECT_EQ(hostCalls("hideBanner"), 1);
}

TEST_F(HudTest, PushButtonsRollTheCoinTheirWay) {
    // A fresh race for each side, so the second push does not start from where the first one left
    // the coin.
    for (int side : {-1, 1}) {
        start(0, 0);
        TolvoScene* r = race();
        // Let the coin settle on the top floor.
        game().advance(90);
        // The coin has to be at rest first, or the distance measured below could come from its
        // fall instead of the push.
        ASSERT_LT(std::fabs(r->cuerpoMoneda->GetLinearVelocity().x), 0.05f);
        const float x0 = r->xMoneda;
        game().tap(centre(side < 0 ? r->rectBotonIzquierdo : r->rectBotonDerecho));
        game().advance(30);
        // Multiplying by side lets one check serve both directions: pushed left from 100 to 95,
        // the coin gives -5 * -1 = 5.
        EXPECT_GT((r->xMoneda - x0) * side, 2.0f) << side;
        // Box2D counts counter-clockwise spin as positive, so a coin rolling right turns at a
        // negative speed; -side makes the expected spin positive either way.
        EXPECT_GT(r->cuerpoMoneda->GetAngularVelocity() * -side, 0.0f) << side;
    }
}

TEST_F(HudTest, PauseButtonStopsTheClockAtOnce) {
    start(0, 0);
    TolvoScene* r = race();
    game().advance(45);
    const std::string shown = r->etiquetaCrono->getString();
    game().tap(centre(r->rectPausa));
    // No update runs between the tap and this check, so the stored pause time must equal the clock
    // exactly.
    EXPECT_DOUBLE_EQ(r->relojPausa, static_cast<double>(Clock::now()));
    EXPECT_EQ(r->modoVista, TolvoScene::VISTA_PAUSA);
    EXPECT_TRUE(GameHarness::shown(r->popupPause));
    EXPECT_EQ(timesPlayed(kTecla), 1);
    // Updates go on while the popup is open, yet the clock text must remain the one read before
    // the tap.
    game().advance(120);
    EXPECT_EQ(r->etiquetaCrono->getString(), shown);
}

}  // namespace
