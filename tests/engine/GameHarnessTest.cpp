// The test harness itself, booting the real game headless.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Configuracion.h"
#include "engine/Node.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "race/TolvoScene.h"
#include "screens/Intro.h"
#include "tests/support/GameHarness.h"

namespace {

// Boots the game headless and drives it by frames, tilt, taps and trips to the background,
// checking what the harness reports after each step. Each test builds its own GameHarness and
// reads the game through it: the list of scenes entered, the running layer looked up by type, the
// frame count and the stored settings. The blocks in the last two tests end a harness early, so
// that what its destruction leaves behind, on disk and in the node count, can be checked.
TEST(GameHarness, BootsIntoTheIntroAndReachesTheMenu) {
    GameHarness game;
    EXPECT_EQ(game.sceneChanges(), std::vector<std::string>{"Intro"});
    ASSERT_NE(game.runningLayer<Intro>(), nullptr);
    Sprite* first = game.findSprite("PX-KT-GIntro1.png");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(GameHarness::shown(first));
    EXPECT_NEAR(GameHarness::worldCentre(first).x, 512, 0.01);
    EXPECT_NEAR(GameHarness::worldCentre(first).y, 384, 0.01);
    EXPECT_GT(game.nodeCount(), 3);

    ASSERT_TRUE(game.advanceUntilScene("MenuPrincipal", 400));
    EXPECT_EQ(game.sceneChanges(), (std::vector<std::string>{"Intro", "MenuPrincipal"}));
    EXPECT_EQ(game.runningLayer<Intro>(), nullptr);
    EXPECT_GT(game.frame(), 120);
}

TEST(GameHarness, RaceTakesHeldTiltAndTapsAtWorldPoints) {
    GameHarness game;
    game.startRace(3, 1);
    TolvoScene* race = game.runningLayer<TolvoScene>();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(game.config()->escenario, 3);
    EXPECT_EQ(game.config()->dificultad, 1);
    EXPECT_EQ(game.config()->escenaCarrera, race);

    game.tilt(0.2);
    game.advance(3);
    bool tiltSeen = false;
    for (const std::string& e : game.events()) {
        // rfind from position 0 can match only at the start, so this tests for a prefix and leaves
        // the text after it free.
        tiltSeen = tiltSeen || e.rfind("Usabilidad Acelerometro ", 0) == 0;
    }
    EXPECT_TRUE(tiltSeen);

    EXPECT_EQ(race->modoVista, TolvoScene::VISTA_JUEGO);
    game.tap(race->spritePausa);
    EXPECT_EQ(race->modoVista, TolvoScene::VISTA_PAUSA);
}

TEST(GameHarness, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    GameHarness game;
    game.background();
    EXPECT_FALSE(game.scenes().isAnimating());
    // 400 is also the limit within which the first test reaches the menu, so a loop still running
    // would have added MenuPrincipal to the list.
    game.advance(400);  // frames pass, the intro does not
    EXPECT_EQ(game.sceneChanges(), std::vector<std::string>{"Intro"});
    game.foreground();
    EXPECT_TRUE(game.scenes().isAnimating());
}

TEST(GameHarness, RestartKeepsTheDataFolderAndEachHarnessGetsItsOwn) {
    std::string folder;
    {
        GameHarness game;
        folder = game.dataDir();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        game.store().setStringForKey("SCO00-00-00N", "Zoe");
        // Written out before the restart, so reading the name back does not rest on restart()
        // saving it.
        ASSERT_TRUE(game.store().flush());
        game.advance(10);
        game.restart();
        EXPECT_EQ(game.dataDir(), folder);
        EXPECT_EQ(game.frame(), 0);
        EXPECT_EQ(game.sceneChanges(), std::vector<std::string>{"Intro"});
        EXPECT_EQ(game.store().getStringForKey("SCO00-00-00N"), "Zoe");

        GameHarness other;
        EXPECT_NE(other.dataDir(), folder);
        EXPECT_EQ(other.store().getStringForKey("SCO00-00-00N"), "");
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(GameHarness, TheWholeGameLeavesNoNodeBehind) {
    // The count is shared by the whole process, so it is compared with its value before the
    // harness and not with zero.
    const long before = Node::liveCount();
    {
        GameHarness game;
        game.advanceUntilScene("MenuPrincipal", 400);
        game.startRace(6, 2);
        game.advance(30);
        game.startRace(0, 0, true, 4);
        game.advance(30);
    }
    EXPECT_EQ(Node::liveCount(), before);
}

}  // namespace
