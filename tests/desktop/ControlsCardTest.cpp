// The desktop's controls card: it shows before the first race and never
// over a running one, holds the input until a key or click closes it, and
// F1 shows the keys of the screen it is pressed on.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ControlsCard.h"
#include "app/ScreenControls.h"
#include "core/Configuracion.h"
#include "engine/SettingsStore.h"
#include "engine/TextLabel.h"
#include "race/TolvoScene.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"
#include "tests/support/GameHarness.h"

namespace {

using Screen = ControlsPage::Screen;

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
    void press(const char* key) {
        ASSERT_TRUE(game_.engine().injectKey(key, true)) << key;
        game_.engine().injectKey(key, false);
    }
    // From the intro through the main menu's Play.
    void toSelection() {
        ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
        auto* menu = game_.runningLayer<MenuPrincipal>();
        game_.tap(menu->rectJugar.getMidX(), menu->rectJugar.getMidY());
        ASSERT_EQ(game_.screenName(), "SelEscenario");
        game_.advance(1);
    }
    void tapPlay() {
        auto* selection = game_.runningLayer<SelEscenario>();
        ASSERT_NE(selection, nullptr);
        game_.tap(selection->rectJugar.getMidX(), selection->rectJugar.getMidY());
    }
    TolvoScene* race() { return game_.runningLayer<TolvoScene>(); }
    bool raceClockRuns() { return controls_->racing(); }
    // The card's words, and the opacity its art is drawn with.
    std::vector<std::string> cardWords() const {
        std::vector<std::string> words;
        for (Node* child : card_->getChildren()) {
            if (auto* label = dynamic_cast<TextLabel*>(child)) words.push_back(label->getString());
        }
        return words;
    }
    int cardOpacity() const { return card_->getChildren().front()->getOpacity(); }

    GameHarness game_;
    std::unique_ptr<ScreenControls> controls_;
    ControlsCard* card_ = nullptr;
};

TEST_F(ControlsCardTest, ShowsTheRaceKeysOverTheSelectionBeforeTheFirstRaceOnly) {
    ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
    EXPECT_FALSE(card_->showing());
    EXPECT_EQ(game_.store().getIntegerForKey(ControlsCard::kSeenKey), 0);
    toSelection();
    ASSERT_TRUE(card_->showing());
    EXPECT_EQ(card_->page(), ControlsPage::Race);
    EXPECT_EQ(game_.store().getIntegerForKey(ControlsCard::kSeenKey), 1);
    // It waits for the player: ten seconds later it is still there.
    game_.advance(600);
    ASSERT_TRUE(card_->showing());
    EXPECT_EQ(cardOpacity(), 255);

    // The click on Play only closes it; it fades out over 30 frames.
    tapPlay();
    EXPECT_EQ(game_.screenName(), "SelEscenario");
    game_.advance(15);
    EXPECT_TRUE(card_->showing());
    EXPECT_NEAR(cardOpacity(), 128, 2) << "half way through the fade";
    game_.advance(14);
    EXPECT_TRUE(card_->showing());
    EXPECT_LT(cardOpacity(), 12);
    game_.advance(1);
    EXPECT_FALSE(card_->showing());

    // The next click plays, and the race runs without the card.
    tapPlay();
    ASSERT_NE(race(), nullptr);
    for (int frame = 0; frame < 120; ++frame) {
        game_.advance(1);
        ASSERT_FALSE(card_->showing()) << "frame " << frame;
    }
    // The game started again on this folder: not by itself.
    restart();
    toSelection();
    game_.advance(30);
    EXPECT_FALSE(card_->showing());
}

TEST_F(ControlsCardTest, AKeyOrAClickOnlyClosesIt) {
    const std::vector<std::pair<const char*, std::function<void(GameHarness&)>>> inputs = {
        {"Return", [](GameHarness& g) { g.engine().injectKey("Return", true); }},
        {"Up", [](GameHarness& g) { g.engine().injectKey("Up", true); }},
        {"Escape", [](GameHarness& g) { g.engine().injectKey("Escape", true); }},
        {"Left held", [](GameHarness& g) { g.engine().injectKey("Left", true); }},
        {"F1", [](GameHarness& g) { g.engine().injectKey("F1", true); }},
        {"gamepad a", [](GameHarness& g) { g.engine().injectButton("a", true); }},
        {"a click on Play", [](GameHarness& g) {
             auto* s = g.runningLayer<SelEscenario>();
             g.touchDown(s->rectJugar.getMidX(), s->rectJugar.getMidY());
         }},
    };
    toSelection();
    ASSERT_TRUE(card_->holdsInput());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.first);
        if (!card_->holdsInput()) {
            press("F1");
        }
        ASSERT_TRUE(card_->holdsInput());
        const int course = game_.config()->escenario;
        game_.clearLog();
        input.second(game_);
        // Whatever is let go afterwards does nothing either.
        for (const char* key : {"Return", "Up", "Escape", "Left", "F1"}) game_.engine().injectKey(key, false);
        game_.engine().injectButton("a", false);
        auto* s = game_.runningLayer<SelEscenario>();
        ASSERT_NE(s, nullptr) << "the input went past the card";
        game_.touchUp(s->rectJugar.getMidX(), s->rectJugar.getMidY());
        game_.advance(2);
        EXPECT_FALSE(card_->holdsInput());
        EXPECT_EQ(game_.screenName(), "SelEscenario");
        EXPECT_EQ(game_.config()->escenario, course);
        EXPECT_TRUE(game_.sounds().empty()) << "a button under the card clicked";
        EXPECT_EQ(game_.engine().heldTilt().x, 0.0);
    }
}

// F1 on each screen, and in each state of a race: that screen's keys.
TEST_F(ControlsCardTest, F1ShowsTheKeysOfTheScreenItIsPressedOn) {
    game_.store().setIntegerForKey(ControlsCard::kSeenKey, 1);
    auto menu = [this] { return game_.runningLayer<MenuPrincipal>(); };
    const std::vector<std::pair<Screen, std::function<void()>>> screens = {
        {ControlsPage::Intro, [] {}},
        {ControlsPage::Menu, [&] { ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal")); }},
        {ControlsPage::Credits, [&] { press("I"); }},
        {ControlsPage::BestScores, [&] { press("Escape"); press("H"); }},
        {ControlsPage::Selection, [&] { press("Escape"); press("Return"); }},
        {ControlsPage::HighScores, [&] { press("H"); }},
        {ControlsPage::Race, [&] { press("Escape"); press("Return"); game_.advance(30); }},
        {ControlsPage::Race, [&] { ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_PAUSA); }},
        {ControlsPage::RaceEnd, [&] { race()->abrirPopup(TolvoScene::VISTA_PAUSA, false);
                                      race()->abrirPopup(TolvoScene::VISTA_GAMEOVER, true); }},
        {ControlsPage::Record, [&] { press("R"); game_.advance(30); race()->llegadaMeta(); }},
    };
    (void)menu;
    for (const auto& screen : screens) {
        screen.second();
        SCOPED_TRACE(game_.screenName());
        press("F1");
        ASSERT_TRUE(card_->holdsInput());
        EXPECT_EQ(card_->page(), screen.first);
        const ControlsPage& page = ControlsPage::of(screen.first);
        const std::vector<std::string> words = cardWords();
        EXPECT_EQ(words.front(), page.title);
        for (const ControlsPage::Row& row : page.rows) {
            EXPECT_NE(std::find(words.begin(), words.end(), row.does), words.end()) << row.does;
        }
        press("F1");
        EXPECT_FALSE(card_->holdsInput());
        game_.advance(31);
        EXPECT_FALSE(card_->showing());
    }
}

TEST_F(ControlsCardTest, NeverOverARunningRaceClock) {
    game_.store().setIntegerForKey(ControlsCard::kSeenKey, 1);
    ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
    game_.startRace(0, 0);
    game_.advance(30);
    // F1 pauses the race first; the clock stands while the card is up.
    press("F1");
    ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_PAUSA);
    ASSERT_TRUE(card_->holdsInput());
    game_.advance(120);
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_PAUSA);
    press("P");  // closes the card only
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_PAUSA);
    press("P");  // continues, and the fading card goes at once
    game_.advance(1);
    EXPECT_TRUE(raceClockRuns());
    EXPECT_FALSE(card_->showing());

    // Keys at random moments, F1 among them: never the card and the clock
    // at once. Frames of each key, a little over a minute of play.
    const std::vector<std::pair<int, const char*>> keys = {
        {20, "F1"}, {25, "F1"}, {26, "P"}, {90, "F1"}, {91, "Return"}, {150, "F1"}, {180, "R"},
        {181, "F1"}, {240, "Escape"}, {241, "F1"}, {250, "Return"}, {251, "R"}, {400, "F1"},
        {401, "F1"}, {402, "F1"}, {403, "P"}, {500, "F1"}, {530, "Space"}, {531, "P"}};
    std::size_t next = 0;
    for (int frame = 0; frame < 4000 && race() != nullptr; ++frame) {
        while (next < keys.size() && keys[next].first == frame) press(keys[next++].second);
        game_.advance(1);
        ASSERT_FALSE(card_->showing() && raceClockRuns()) << "frame " << frame;
    }
    // A coin dropping off the course takes no pause, and no card.
    ASSERT_NE(race(), nullptr);
    game_.tilt(-0.5);
    ASSERT_TRUE(game_.advanceUntil([&] { return !race()->isTouchEnabled(); }, 1200));
    press("F1");
    EXPECT_FALSE(card_->showing());
}

TEST_F(ControlsCardTest, ARaceFromTheCommandLineStartsWhenTheCardCloses) {
    int starts = 0;
    auto start = [&] {
        ++starts;
        game_.startRace(5, 1);
    };
    ASSERT_TRUE(card_->showBeforeRace(start));
    game_.advance(600);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(race(), nullptr);
    EXPECT_TRUE(card_->holdsInput());
    press("Space");
    EXPECT_EQ(starts, 1);
    ASSERT_NE(race(), nullptr);
    game_.advance(1);
    EXPECT_FALSE(card_->showing());
    // Its clock counts from the start, as any race's: a second is 60 frames.
    game_.advance(59);
    TolvoScene* t = race();
    EXPECT_EQ(std::string(t->configuracion->actualizarCrono(t->relojInicio, t->relojActual, 0).texto),
              "00:01.00");
    // Shown once a folder: the next start goes at once.
    restart();
    EXPECT_FALSE(card_->showBeforeRace(start));
    EXPECT_EQ(starts, 1);
    // A run that tests or measures never waits, nor shows it over the selection.
    GameHarness fresh;
    ScreenControls controls(fresh.engine());
    ControlsCard card(fresh.engine(), controls);
    card.setShowsByItself(false);
    EXPECT_FALSE(card.showBeforeRace(start));
    fresh.scenes().replaceScene(SelEscenario::scene(fresh.config()));
    fresh.scenes().applyPendingScene();
    card.step(1.0 / 60);
    EXPECT_FALSE(card.showing());
    EXPECT_EQ(fresh.store().getIntegerForKey(ControlsCard::kSeenKey), 0);
}

// Course 0 by keys, frame by frame: where the coin is, and how it ends.
struct RaceTrace {
    std::vector<std::pair<float, float>> coin;
    int endView = TolvoScene::VISTA_JUEGO;
    int endFrame = -1;
    int cardFrames = 0;  // frames the card showed during the race
};

RaceTrace raceByKeys(GameHarness& game, const ControlsCard* card) {
    RaceTrace run;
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

TEST_F(ControlsCardTest, ClosingTheCardLeavesNothingInTheRaceAfterIt) {
    toSelection();
    ASSERT_TRUE(card_->holdsInput());
    tapPlay();  // closes the card
    game_.advance(40);
    tapPlay();
    ASSERT_NE(race(), nullptr);
    const RaceTrace withCard = raceByKeys(game_, card_);
    EXPECT_EQ(withCard.endView, TolvoScene::VISTA_RECORD);
    EXPECT_EQ(withCard.cardFrames, 0);
    // The same game again, on a folder of its own, without any card.
    uninstall();
    GameHarness other;
    ScreenControls controls(other.engine());
    other.engine().setControls(&controls);
    ASSERT_TRUE(other.advanceUntilScene("MenuPrincipal"));
    auto* menu = other.runningLayer<MenuPrincipal>();
    other.tap(menu->rectJugar.getMidX(), menu->rectJugar.getMidY());
    other.advance(41);
    auto* selection = other.runningLayer<SelEscenario>();
    other.tap(selection->rectJugar.getMidX(), selection->rectJugar.getMidY());
    const RaceTrace without = raceByKeys(other, nullptr);
    other.engine().setControls(nullptr);
    EXPECT_EQ(without.endFrame, withCard.endFrame);
    EXPECT_TRUE(withCard.coin == without.coin) << "the coin went another way";
}

TEST_F(ControlsCardTest, F1OnAnIdleScreenDrawsItAtOnce) {
    ASSERT_TRUE(game_.advanceUntilScene("MenuPrincipal"));
    game_.advance(120);
    Engine& engine = game_.engine();
    engine.drawFrame();
    EXPECT_FALSE(engine.drawFrame()) << "an idle menu is not drawn again";
    press("F1");
    EXPECT_TRUE(engine.drawFrame()) << "the card shows at once";
    EXPECT_FALSE(engine.drawFrame());
    press("F1");
    game_.advance(1);
    EXPECT_TRUE(engine.drawFrame()) << "and starts fading at once";
}

}  // namespace
