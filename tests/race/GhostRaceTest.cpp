// The ghost coin in the race: an autoplay run that sets the record on
// course 0 is played back by the ghost of the next race, update by update,
// without touching the player's race.

#include <cmath>
#include <vector>

#include "engine/Sprite.h"
#include "tests/race/RaceFixture.h"
#include "tools/autoplay/SceneAutoplay.h"

namespace {

// One update of a race as the node tree shows it.
struct Frame {
    Point coin;
    float rotation;
    Point world;  // the camera: where the world container sits
};

class GhostRaceTest : public RaceTest {
protected:
    // Lets the autoplay controller race until the race ends; the frames the
    // player's coin showed, from the start on.
    std::vector<Frame> autoplay() {
        TolvoScene* r = race();
        std::vector<Frame> frames{snapshot(r)};
        ghosts_.assign(1, ghostShown(r));
        SceneAutoplay player(game().engine(), config().escenario, config().dificultad, false,
                             nullptr);
        player.setQuitOnEnd(false);
        player.attach();
        const std::int64_t first = game().frame();
        while (player.result() == SceneAutoplay::Running && game().frame() - first < 18100) {
            game().advance(1);
            if (static_cast<size_t>(r->pasoCarrera) != frames.size()) continue;  // no update ran
            frames.push_back(snapshot(r));
            ghosts_.push_back(ghostShown(r));
        }
        return frames;
    }

    static Frame snapshot(TolvoScene* r) {
        return Frame{r->spriteMoneda->getPosition(), r->spriteMoneda->getRotation(),
                     r->nodoMundo->getPosition()};
    }

    struct Ghost {
        bool shown = false;
        Point at;
        float rotation = 0;
    };
    static Ghost ghostShown(TolvoScene* r) {
        Ghost g;
        if (r->spriteFantasma == nullptr) return g;
        g.shown = GameHarness::shown(r->spriteFantasma);
        g.at = r->spriteFantasma->getPosition();
        g.rotation = r->spriteFantasma->getRotation();
        return g;
    }

    void acceptName() {
        const float side = 200.0f * config().escalaCurso * config().escala;
        const Rect& panel = config().rectPanelRecord;
        game().tap(panel.getMaxX() - side / 2, panel.getMinY() + side / 2);
    }

    // Close enough to be the same point a step of the stored path away.
    static bool near(float a, float b, float step) { return std::fabs(a - b) <= step; }
    static float turn(float a, float b) {
        float d = std::fmod(std::fabs(a - b), 360.0f);
        return d > 180.0f ? 360.0f - d : d;
    }

    std::vector<Ghost> ghosts_;
};

TEST_F(GhostRaceTest, TheRecordRunRacesBesideTheNextTry) {
    start(0, 0);
    EXPECT_EQ(race()->spriteFantasma, nullptr);  // nothing stored yet
    const std::vector<Frame> best = autoplay();
    ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_RECORD);
    const int bodies = race()->mundo->GetBodyCount();
    acceptName();
    ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_CONGRAT);

    // Race again from the popup: the ghost waits at the start.
    game().tap(centre(race()->popupCongrat->rectReiniciar));
    ASSERT_NE(race()->spriteFantasma, nullptr);
    EXPECT_TRUE(GameHarness::shown(race()->spriteFantasma));
    EXPECT_TRUE(near(race()->spriteFantasma->getPosition().x, best[0].coin.x, 0.1f));
    EXPECT_TRUE(near(race()->spriteFantasma->getPosition().y, best[0].coin.y, 0.1f));

    // A new race: the ghost is there at the start, translucent, just under
    // the coin in the world, without a body of its own. (A fresh race, so
    // that the same controller gives the very same run.)
    start(0, 0);
    TolvoScene* r = race();
    ASSERT_NE(r->spriteFantasma, nullptr);
    EXPECT_TRUE(GameHarness::shown(r->spriteFantasma));
    EXPECT_LT(r->spriteFantasma->getOpacity(), 255);
    EXPECT_EQ(r->spriteFantasma->getFile(), r->spriteMoneda->getFile());
    EXPECT_EQ(r->spriteFantasma->getParent(), r->spriteMoneda->getParent());
    EXPECT_EQ(r->mundo->GetBodyCount(), bodies);
    const std::vector<Node*> siblings = r->nodoMundo->getChildren();
    int ghostAt = -1, coinAt = -1;
    for (int i = 0; i < static_cast<int>(siblings.size()); ++i) {
        if (siblings[i] == r->spriteFantasma) ghostAt = i;
        if (siblings[i] == r->spriteMoneda) coinAt = i;
    }
    EXPECT_EQ(ghostAt + 1, coinAt);

    // The same controller races the same run again: the ghost is where the
    // record run's coin was at every update, and the player's race (coin
    // and camera) is the record run's to the point.
    const std::vector<Frame> again = autoplay();
    ASSERT_EQ(again.size(), best.size());
    const float step = config().escalaCurso / 8.0f;
    const size_t finish = best.size() - 1;
    for (size_t i = 0; i < best.size(); ++i) {
        SCOPED_TRACE("update " + std::to_string(i));
        EXPECT_EQ(again[i].coin.x, best[i].coin.x);
        EXPECT_EQ(again[i].coin.y, best[i].coin.y);
        EXPECT_EQ(again[i].world.x, best[i].world.x);
        EXPECT_EQ(again[i].world.y, best[i].world.y);
        const Ghost& g = ghosts_[i];
        if (i < finish) {
            ASSERT_TRUE(g.shown);
            EXPECT_TRUE(near(g.at.x, best[i].coin.x, step)) << g.at.x << " " << best[i].coin.x;
            EXPECT_TRUE(near(g.at.y, best[i].coin.y, step)) << g.at.y << " " << best[i].coin.y;
            EXPECT_LE(turn(g.rotation, best[i].rotation), 1.0f);
        } else {
            EXPECT_FALSE(g.shown);  // gone at the update its run finished
        }
    }
}

TEST_F(GhostRaceTest, SwitchedOffItStaysOffForTheSession) {
    start(0, 0);
    autoplay();
    acceptName();
    start(0, 0);
    TolvoScene* r = race();
    ASSERT_NE(r->spriteFantasma, nullptr);
    game().advance(5);
    EXPECT_TRUE(GameHarness::shown(r->spriteFantasma));
    const Point before = r->spriteMoneda->getPosition();
    r->alternarFantasma();
    EXPECT_FALSE(GameHarness::shown(r->spriteFantasma));
    EXPECT_EQ(r->spriteMoneda->getPosition().x, before.x);  // the race itself goes on untouched
    EXPECT_EQ(r->modoVista, TolvoScene::VISTA_JUEGO);
    game().advance(5);
    EXPECT_FALSE(GameHarness::shown(r->spriteFantasma));

    // Still off in the next race, until pressed again.
    start(0, 0);
    r = race();
    game().advance(1);
    EXPECT_FALSE(GameHarness::shown(r->spriteFantasma));
    r->alternarFantasma();
    EXPECT_TRUE(GameHarness::shown(r->spriteFantasma));

    // Practice races and other tables have none.
    start(0, 0, true);
    EXPECT_EQ(race()->spriteFantasma, nullptr);
    start(0, 1);
    EXPECT_EQ(race()->spriteFantasma, nullptr);
}

}  // namespace
