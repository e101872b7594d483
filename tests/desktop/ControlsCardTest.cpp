// The desktop's controls card: when it shows by itself, F1, and that it
// changes nothing of the game under it.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ControlsCard.h"
#include "app/ScreenControls.h"
#include "engine/SettingsStore.h"
#include "race/TolvoScene.h"
#include "screens/MenuPrincipal.h"
#include "tests/support/GameHarness.h"

namespace {

class ControlsCardTest : public ::testing::Test {
protected:
    ControlsCardTest() { install(true); }
    ~ControlsCardTest() override { uninstall(); }

    void install(bool withCard) {
        controls_ = std::make_unique<ScreenControls>(game_.engine());
        game_.engine().setControls(controls_.get());
        if (withCard) {
            auto card = std::make_unique<ControlsCard>(game_.engine(), *controls_);
            card_ = card.get();
            game_.engine().setOverlay(std::move(card));
            controls_->setHelp([this] { card_->toggle(); });
        }
    }
    void uninstall() {
        game_.engine().setControls(nullptr);
        game_.engine().setOverlay(nullptr);
        card_ = nullptr;
        controls_.reset();
    }
    void restart() {
        uninstall();
        game_.restart();
        install(true);
    }
    void pressF1() {
        ASSERT_TRUE(game_.engine().injectKey("F1", true));
        game_.engine().injectKey("F1", false);
    }
    TolvoScene* race() { return game_.runningLayer<TolvoScene>(); }

    GameHarness game_;
    std::unique_ptr<ScreenControls> controls_;
    ControlsCard* card_ = nullptr;
};

TEST_F(ControlsCardTest, ShowsForTheFirstSecondsOfTheFirstRaceOnly) {
    ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
    EXPECT_FALSE(card_->showing());
    EXPECT_EQ(game_.store().getIntegerForKey(ControlsCard::kSeenKey), 0);

    game_.startRace(0, 0);
    game_.advance(1);
    EXPECT_TRUE(card_->showing());
    EXPECT_EQ(game_.store().getIntegerForKey(ControlsCard::kSeenKey), 1);
    const int shown = static_cast<int>(ControlsCard::kFirstRaceSeconds * 60);
    game_.advance(shown - 2);
    EXPECT_TRUE(card_->showing());
    game_.advance(2);
    EXPECT_FALSE(card_->showing());

    // A race again, or the game started again on this folder: not by itself.
    // (And the first race would not keep it once the player steers: below.)
    game_.startRace(1, 0);
    game_.advance(30);
    EXPECT_FALSE(card_->showing());
    restart();
    game_.startRace(0, 0);
    game_.advance(30);
    EXPECT_FALSE(card_->showing());
    // F1 in any screen, until F1 again.
    pressF1();
    game_.advance(shown * 2);
    EXPECT_TRUE(card_->showing());
    pressF1();
    EXPECT_FALSE(card_->showing());
}

TEST_F(ControlsCardTest, LeaningTheDeviceFadesItAtOnce) {
    ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
    game_.startRace(0, 0);
    game_.advance(60);
    ASSERT_TRUE(card_->showing());
    ASSERT_TRUE(game_.engine().injectKey("Right", true));
    const int fade = static_cast<int>(ControlsCard::kFadeSeconds * 60);
    game_.advance(fade);  // a few frames to lean past the threshold, then the fade
    EXPECT_TRUE(card_->showing());
    game_.advance(5);
    EXPECT_FALSE(card_->showing());
    game_.engine().injectKey("Right", false);
    // F1 brings it back, and a lean no longer sends it away.
    pressF1();
    ASSERT_TRUE(game_.engine().injectKey("Left", true));
    game_.advance(120);
    EXPECT_TRUE(card_->showing());
    game_.engine().injectKey("Left", false);
}

TEST_F(ControlsCardTest, F1OnAnIdleScreenDrawsItAndTouchesGoPastIt) {
    ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
    game_.advance(120);
    Engine& engine = game_.engine();
    engine.drawFrame();
    EXPECT_FALSE(engine.drawFrame()) << "an idle menu is not drawn again";
    pressF1();
    EXPECT_TRUE(engine.drawFrame()) << "the card shows at once";
    EXPECT_FALSE(engine.drawFrame());
    pressF1();
    EXPECT_TRUE(engine.drawFrame()) << "and goes at once";
    // Play lies under the card: a tap on it still plays.
    pressF1();
    auto* menu = game_.runningLayer<MenuPrincipal>();
    ASSERT_NE(menu, nullptr);
    game_.tap(menu->rectJugar.getMidX(), menu->rectJugar.getMidY());
    EXPECT_EQ(game_.screenName(), "SelEscenario");
    EXPECT_TRUE(card_->showing());
}

// Course 0 by keys, frame by frame: where the coin is, and how it ends.
struct RaceTrace {
    std::vector<std::pair<float, float>> coin;
    int endView = TolvoScene::VISTA_JUEGO;
    int endFrame = -1;
    int cardFrames = 0;  // frames the card showed
};

RaceTrace raceByKeys(GameHarness& game, const ControlsCard* card) {
    RaceTrace run;
    game.startRace(0, 0);
    // Two seconds to read the card first, while the coin sits at the start.
    const std::vector<std::pair<int, const char*>> keys = {
        {120, "Left"}, {180, "Left"}, {220, "Right"}, {310, "Right"}, {420, "Left"}};
    std::size_t next = 0;
    bool down[2] = {false, false};
    for (int frame = 0; frame < 1000; ++frame) {
        while (next < keys.size() && keys[next].first == frame) {
            bool& held = down[std::string(keys[next].second) == "Left" ? 0 : 1];
            held = !held;
            game.engine().injectKey(keys[next].second, held);
            ++next;
        }
        game.advance(1);
        run.cardFrames += card != nullptr && card->showing() ? 1 : 0;
        auto* race = game.runningLayer<TolvoScene>();
        if (race == nullptr) break;
        const b2Vec2 p = race->cuerpoMoneda->GetPosition();
        run.coin.emplace_back(p.x, p.y);
        if (race->modoVista != TolvoScene::VISTA_JUEGO && run.endFrame < 0) {
            run.endView = race->modoVista;
            run.endFrame = frame;
        }
    }
    return run;
}

TEST_F(ControlsCardTest, TheSameKeysGiveTheSameRaceWithOrWithoutTheCard) {
    ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
    const RaceTrace withCard = raceByKeys(game_, card_);
    EXPECT_EQ(withCard.endView, TolvoScene::VISTA_RECORD);
    EXPECT_GT(withCard.cardFrames, 120);
    // The same game again, on the same folder, without any card.
    uninstall();
    game_.restart();
    install(false);
    ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
    const RaceTrace without = raceByKeys(game_, nullptr);
    EXPECT_EQ(without.endFrame, withCard.endFrame);
    EXPECT_TRUE(withCard.coin == without.coin) << "the coin went another way";
}

}  // namespace
