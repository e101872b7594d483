// A frame that would show what the screen already shows is neither drawn
// nor presented; anything that moves or changes is.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "race/TolvoScene.h"
#include "screens/MenuPrincipal.h"
#include "tests/support/GameHarness.h"

namespace {

Point centre(const Rect& r) { return Point(r.getMidX(), r.getMidY()); }

// Presents over the next updates, drawing after each as a window would.
int presentsOver(GameHarness& game, int updates) {
    int presented = 0;
    for (int i = 0; i < updates; ++i) {
        game.advance(1);
        presented += game.engine().drawFrame() ? 1 : 0;
    }
    return presented;
}

TEST(IdleFramesTest, StillScreensAreNotDrawnAgain) {
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> reach;
    };
    const Case cases[] = {
        {"main menu", [](GameHarness&) {}},
        {"credits",
         [](GameHarness& g) { g.tap(centre(g.runningLayer<MenuPrincipal>()->rectAbout)); }},
        {"paused race",
         [](GameHarness& g) {
             g.startRace(0, 0);
             g.advance(30);
             g.tap(centre(g.runningLayer<TolvoScene>()->rectPausa));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        ASSERT_TRUE(game.advanceUntilScene("MenuPrincipal"));
        c.reach(game);
        presentsOver(game, 10);  // settle: the first frames show the change
        EXPECT_EQ(presentsOver(game, 120), 0);
        // Something that changes the picture is drawn at once.
        game.engine().invalidateFrame();
        EXPECT_EQ(presentsOver(game, 1), 1);
    }
}

TEST(IdleFramesTest, ARunningRaceIsDrawnEveryUpdate) {
    GameHarness game;
    game.startRace(0, 0);
    game.tilt(0.3);
    presentsOver(game, 5);
    EXPECT_EQ(presentsOver(game, 60), 60);
}

}  // namespace
