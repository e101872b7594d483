// The ship of courses 6 and 7.

#include <algorithm>
#include <vector>

#include "engine/Sprite.h"
#include "tests/race/RaceFixture.h"

namespace {

using ExtrasTest = RaceTest;

// Runs frames and returns the frame numbers at which the ship turned.
std::vector<int> turns(GameHarness& game, TolvoScene* r, int frames, float lo, float hi) {
    // Frame numbers count from 1, so dividing one by 60 gives the seconds since the call. A turn
    // is a change of sentidoExtra between two frames. The bounds use EXPECT because ASSERT needs a
    // function that returns void.
    std::vector<int> at;
    int direction = r->sentidoExtra;
    for (int i = 1; i <= frames; ++i) {
        game.advance(1);
        EXPECT_GE(r->xExtra, lo);
        EXPECT_LE(r->xExtra, hi);
        if (r->sentidoExtra != direction) {
            direction = r->sentidoExtra;
            at.push_back(i);
        }
    }
    return at;
}

TEST_F(ExtrasTest, AstrShipGlidesBetweenItsBounds) {
    start(6, 0);
    TolvoScene* r = race();
    // Keep the coin off the ship's path for the whole run.
    r->mundo->SetGravity(b2Vec2(0.0f, 0.0f));
    // The travel runs from 0.55 to 0.825 of the 1024 pixel width, 563.2 to 844.8, and a timed race
    // starts the ship at the lower bound.
    EXPECT_FLOAT_EQ(r->xExtra, 1024.0f * 0.55f);
    EXPECT_FLOAT_EQ(r->yExtra, 55.0f);
    EXPECT_EQ(r->sentidoExtra, 1);
    // 281.6 pixels at 192 pixels a second: about 1.47 s out, 2.93 s back.
    const std::vector<int> at = turns(game(), r, 200, 563.2f - 0.01f, 844.8f);
    // Stops here if a turn is missing, since the next lines index both entries.
    ASSERT_GE(at.size(), 2u);
    EXPECT_NEAR(at[0] / 60.0, 1.47, 0.05);
    EXPECT_NEAR(at[1] / 60.0, 2.93, 0.05);
    EXPECT_FLOAT_EQ(r->spriteExtra1->getPosition().x, r->xExtra);
}

TEST_F(ExtrasTest, SpaceShipStartsInTheMiddleAndTurnsNearBothEnds) {
    start(7, 0);
    TolvoScene* r = race();
    r->mundo->SetGravity(b2Vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(r->xExtra, 512.0f);
    // Each extreme begins at the far end of the range, so the first frame replaces both.
    float highest = 0.0f, lowest = 1024.0f;
    // Ten seconds at 192 pixels a second are 1920 pixels: 384 from the middle to 896, 768 back to
    // 128 and 768 to 896 again, enough to meet both bounds.
    for (int i = 0; i < 600; ++i) {
        game().advance(1);
        highest = std::max(highest, r->xExtra);
        lowest = std::min(lowest, r->xExtra);
    }
    // A step that would pass a bound is not taken, so the furthest point may fall short by almost
    // one step of 3.2 pixels, but may not lie beyond the bound.
    EXPECT_NEAR(highest, 896.0f, 3.3f);
    EXPECT_LE(highest, 896.0f);
    EXPECT_NEAR(lowest, 128.0f, 3.3f);
    EXPECT_GE(lowest, 128.0f);
}

TEST_F(ExtrasTest, AStepPastABoundTurnsWithoutMoving) {
    start(6, 0);
    TolvoScene* r = race();
    // From 844 a step of 3.2 would reach 847.2, past 844.8, so the first call only turns. The
    // clocks stay as set here, and the second call therefore takes the same step the other way, to
    // 840.8.
    r->xExtra = 844.0f;
    r->relojAnterior = 0.0f;
    r->relojActual = 16667.0f;  // 3.2 pixels
    r->controlesExtra();
    EXPECT_FLOAT_EQ(r->xExtra, 844.0f);
    EXPECT_EQ(r->sentidoExtra, -1);
    r->controlesExtra();
    EXPECT_NEAR(r->xExtra, 844.0f - 3.2f, 0.01f);
}

// The ship stands still while the race is paused, however the pause came:
// the first frame after continuing glides one frame's step, the same way.
TEST_F(ExtrasTest, APauseNeitherMovesNorTurnsTheShip) {
    struct Pause {
        const char* how;
        bool background;
    };
    for (const Pause& pause : {Pause{"pause button", false}, Pause{"background", true}}) {
        for (int course : {6, 7}) {
            SCOPED_TRACE(std::string(pause.how) + ", course " + std::to_string(course));
            start(course, 0);
            TolvoScene* r = race();
            r->mundo->SetGravity(b2Vec2(0.0f, 0.0f));
            // Thirty frames move the ship about 96 pixels, to 659 or 608, well short of the upper
            // bounds 844.8 and 896, so no turn of its own can blur the check.
            game().advance(30);
            if (pause.background) {
                game().background();
                game().advance(300);
                game().foreground();
            } else {
                game().tap(centre(r->rectPausa));
                game().advance(300);
            }
            ASSERT_EQ(r->modoVista, TolvoScene::VISTA_PAUSA);
            const float x = r->xExtra;
            ASSERT_EQ(r->sentidoExtra, 1);
            game().tap(centre(r->popupPause->rectPlay));
            // If the 300 paused frames counted as one step, it would be 960 pixels long and the
            // ship would turn instead of moving 3.2.
            game().advance(1);
            EXPECT_EQ(r->sentidoExtra, 1);
            EXPECT_NEAR(r->xExtra, x + 3.2f, 0.01f);
        }
    }
}

TEST_F(ExtrasTest, PracticeShipsStandStill) {
    for (int course : {6, 7}) {
        start(course, 0, true);
        TolvoScene* r = race();
        r->mundo->SetGravity(b2Vec2(0.0f, 0.0f));
        const float expected = course == 6 ? 1024.0f * 0.795f : 896.0f;
        EXPECT_FLOAT_EQ(r->xExtra, expected);
        // A moving ship would cover 384 pixels in this time.
        game().advance(120);
        EXPECT_FLOAT_EQ(r->xExtra, expected);
        EXPECT_EQ(r->sentidoExtra, 1);
    }
}

TEST_F(ExtrasTest, ImagesSitMargenYAboveTheLogicalPoint) {
    // Set before the start because the images get their positions while the course is built.
    config().margenY = 16.0f;
    start(6, 0);
    TolvoScene* r = race();
    EXPECT_FLOAT_EQ(r->spriteExtra1->getPosition().y, 71.0f);
    EXPECT_FLOAT_EQ(r->spriteExtra2->getPosition().y, 71.0f);
    EXPECT_FALSE(r->spriteExtra2->isVisible());
    EXPECT_EQ(r->spriteExtra1->getZOrder(), 2);
    EXPECT_EQ(r->spriteExtra2->getZOrder(), 2);
    game().advance(1);
    // After a frame the logical height is still 55 and the image still 16 above it: the margin is
    // added for drawing and does not build up.
    EXPECT_FLOAT_EQ(r->yExtra, 55.0f);
    EXPECT_FLOAT_EQ(r->spriteExtra1->getPosition().y, 71.0f);
}

// The explosion belongs to the course: the popup that opens at the finish,
// with its dimming layer, draws over it, whichever popup that is.
TEST_F(ExtrasTest, ExplosionDrawsUnderTheFinishPopup) {
    struct Case {
        int course;
        bool kids;
    };
    for (const Case& k : {Case{6, false}, Case{6, true}, Case{7, false}, Case{7, true}}) {
        start(k.course, 0, k.kids);
        reachFinish();
        TolvoScene* r = race();
        ASSERT_TRUE(r->spriteExtra2->isVisible()) << k.course;
        Node* popup = k.kids ? static_cast<Node*>(r->popupCongrat) : static_cast<Node*>(r->popupRecord);
        ASSERT_TRUE(popup->isVisible()) << k.course;
        const std::vector<Sprite*> drawn = game().sprites();
        // Position in the list of drawn sprites; a smaller one is drawn earlier and so lies
        // underneath.
        const auto at = [&drawn](const Node* n) {
            return std::find(drawn.begin(), drawn.end(), n) - drawn.begin();
        };
        EXPECT_EQ(r->spriteExtra2->getParent(), r->nodoMundo);
        for (Node* child : popup->getChildren()) {
            if (dynamic_cast<Sprite*>(child) == nullptr) continue;
            EXPECT_LT(at(r->spriteExtra2), at(child)) << "course " << k.course << (k.kids ? " practice" : "");
        }
        // Comparing the containers themselves also covers popup children that the loop skipped
        // because they are not sprites.
        const std::vector<Node*> layers = r->getChildren();
        EXPECT_LT(std::find(layers.begin(), layers.end(), r->nodoMundo) - layers.begin(),
                  std::find(layers.begin(), layers.end(), popup) - layers.begin());
    }
}

TEST_F(ExtrasTest, OtherCoursesHaveNoShip) {
    for (int course = 0; course <= 5; ++course) {
        start(course, 0);
        TolvoScene* r = race();
        // Marker values that ship code would overwrite: a restart sets the direction to 1, and a
        // frame would move x.
        r->xExtra = 1.0f;
        r->yExtra = 2.0f;
        r->sentidoExtra = -1;
        game().advance(5);
        EXPECT_EQ(r->spriteExtra1, nullptr);
        EXPECT_EQ(game().findSprite("PX-KT-GNave.png"), nullptr);
        EXPECT_FLOAT_EQ(r->xExtra, 1.0f);
        EXPECT_FLOAT_EQ(r->yExtra, 2.0f);
        EXPECT_EQ(r->sentidoExtra, -1);
    }
}

}  // namespace
