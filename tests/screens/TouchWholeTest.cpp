// A touch's end is judged only by the screen that took its start: a press
// begun while a screen ignored touches (an animation, the intro) does
// nothing when it is let go later.

#include "ScreenTest.h"

#include <functional>

#include "engine/Engine.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"

namespace {

Point centre(const Rect& r) { return Point(r.getMidX(), r.getMidY()); }

class TouchWholeTest : public ScreenTest {
protected:
    SelEscenario* openSelection(int course, int coin) {
        cfg()->escenario = course;
        cfg()->moneda = coin;
        tapRect(screen<MenuPrincipal>()->rectJugar);
        return screen<SelEscenario>();
    }
    // A press at p during the course scroll that a tap on next-course
    // starts, let go at q once the scroll is over.
    void pressDuringScroll(SelEscenario* sel, const Point& p, const Point& q) {
        tapRect(sel->rectSiguienteEscenario);
        game->advance(1);
        game->touchDown(p.x, p.y);
        game->advance(40);
        game->touchUp(q.x, q.y);
        game->advance(40);
    }
};

TEST_F(TouchWholeTest, APressBegunDuringAScrollDoesNothingWhenLetGoAfterIt) {
    struct Case {
        const char* name;
        std::function<Rect(const SelEscenario&)> where;
    };
    const Case cases[] = {
        {"previous coin", [](const SelEscenario& s) { return s.rectAnteriorMoneda; }},
        {"next coin", [](const SelEscenario& s) { return s.rectSiguienteMoneda; }},
        {"course panel, held still", [](const SelEscenario& s) { return s.rectPanelEscenario; }},
        {"coin panel, held still", [](const SelEscenario& s) { return s.rectPanelMoneda; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reboot();
        SelEscenario* sel = openSelection(2, 3);
        ASSERT_NE(sel, nullptr);
        const Point p = centre(c.where(*sel));
        pressDuringScroll(sel, p, p);
        EXPECT_EQ(cfg()->escenario, 3) << "only the tap on next-course counts";
        EXPECT_EQ(cfg()->moneda, 3);
        // The screen still answers a whole touch afterwards.
        tapRect(sel->rectSiguienteMoneda);
        game->advance(40);
        EXPECT_EQ(cfg()->moneda, 4);
    }
}

TEST_F(TouchWholeTest, AFingerHeldOnTheMenuDoesNothingWhenLetGoOnTheNextScreen) {
    cfg()->moneda = 3;
    Engine& engine = game->engine();
    auto view = [&](const Rect& r) { return game->scenes().convertToView(centre(r)); };
    const Rect play = screen<MenuPrincipal>()->rectJugar;
    engine.touchBegan(game->scenes().convertToView(Point(5, 5)), 1);
    engine.touchBegan(view(play), 2);
    engine.touchEnded(view(play), 2);
    game->advance(1);
    SelEscenario* sel = screen<SelEscenario>();
    ASSERT_NE(sel, nullptr);
    engine.touchEnded(view(sel->rectSiguienteMoneda), 1);
    game->advance(40);
    EXPECT_EQ(cfg()->moneda, 3);
}

TEST(TouchWhole, APressBegunOnTheIntroDoesNotPressTheMenu) {
    GameHarness game;
    game.advance(5);
    ASSERT_EQ(game.screenName(), "Intro");
    game.touchDown(512, 384);
    ASSERT_TRUE(game.advanceUntilScene("MenuPrincipal"));
    const Rect play = game.runningLayer<MenuPrincipal>()->rectJugar;
    game.touchUp(play.getMidX(), play.getMidY());
    game.advance(5);
    EXPECT_EQ(game.screenName(), "MenuPrincipal");
    // A whole tap on the same button opens the selection.
    game.tap(play.getMidX(), play.getMidY());
    game.advance(1);
    EXPECT_EQ(game.screenName(), "SelEscenario");
}

}  // namespace
