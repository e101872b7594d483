// How races end and go on: the popups' buttons, records typed on the
// keyboard, pause, restart, the next course, and going to the background.

#include <cstring>

#include "engine/Clock.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "race/TablasCursos.h"
#include "tests/race/RaceFixture.h"

namespace {

// Takes the race scene through its endings and checks where each button leads. A timed finish that
// earns a place opens the record popup and then the congratulations; a practice finish or a full
// table goes straight to the latter, and from there the race restarts, moves to the next course or
// returns to the selection. The helpers turn squares of the record popup into window points, fill
// the score tables, and hold the shared checks for a fresh and a running race. They read the scene
// through race(), so a race has to be started first.
class FlowTest : public RaceTest {
protected:
    // Centre of a key of the record keyboard, row 0 at the top.
    Point key(int row, int column) {
        // Keys are squares of side s in window pixels. Rows are counted down from the top edge
        // because y grows upwards: key(1, 8) lies 8.5 s right of the left edge and 1.5 s below the
        // top.
        const Rect& grid = config().rectTeclado;
        const float s = 180.0f * config().escalaCurso * config().escala;
        return Point(grid.getMinX() + (column + 0.5f) * s, grid.getMaxY() - (row + 0.5f) * s);
    }

    Point acceptSquare() {
        // The accept square fills the panel's lower right corner, so its centre is half a side in
        // from both edges.
        const Rect& panel = config().rectPanelRecord;
        const float s = 200.0f * config().escalaCurso * config().escala;
        return Point(panel.getMaxX() - s / 2, panel.getMinY() + s / 2);
    }

    // A table of the given course and difficulty with its first entries
    // taken by fast times.
    void fillTable(int course, int difficulty, int entries, float ms = 1000.0f) {
        // Times rise by one millisecond per place, 1000, 1001 and so on by default, which keeps
        // the table sorted with its fastest time first.
        for (int i = 0; i < entries; ++i) {
            Configuracion::Highscore& h = config().tablaRecords[course][difficulty][i];
            std::snprintf(h.nombre, sizeof(h.nombre), "%s", "FAST");
            h.tiempo = ms + static_cast<float>(i);
        }
    }

    void expectAtStart() {
        TolvoScene* r = race();
        // The physics body works in units of 32 pixels, while the start point is in pixels.
        const b2Vec2 p = r->cuerpoMoneda->GetPosition();
        EXPECT_FLOAT_EQ(p.x, r->xInicialTolvo() / 32.0f);
        EXPECT_FLOAT_EQ(p.y, r->yInicialTolvo() / 32.0f);
        EXPECT_FLOAT_EQ(r->cuerpoMoneda->GetLinearVelocity().x, 0.0f);
        EXPECT_FLOAT_EQ(r->cuerpoMoneda->GetLinearVelocity().y, 0.0f);
        EXPECT_FLOAT_EQ(r->cuerpoMoneda->GetAngularVelocity(), 0.0f);
        EXPECT_FLOAT_EQ(r->cuerpoMoneda->GetAngle(), 0.0f);
    }

    void expectRunning() {
        TolvoScene* r = race();
        // The view alone would not prove that the race goes on, because popups also stop the
        // updates. A race continued while the coin is dropping keeps the accelerometer off and
        // does not pass this check.
        EXPECT_EQ(r->modoVista, TolvoScene::VISTA_JUEGO);
        EXPECT_TRUE(r->isUpdateScheduled());
        EXPECT_TRUE(r->isAccelerometerEnabled());
    }

    // The events after the n-th from the end of the log.
    std::vector<std::string> lastEvents(std::size_t n) {
        // The count is cut to the log's size, so asking for more than there is returns the whole
        // log.
        const std::vector<std::string> all = game().events();
        return std::vector<std::string>(all.end() - static_cast<long>(std::min(n, all.size())), all.end());
    }
};

TEST_F(FlowTest, RecordTypedOnTheKeyboardIsStoredAndShownAsBest) {
    start(0, 0);
    // Lets some race time pass, so the time compared below is not close to zero.
    game().advance(100);
    reachFinish();
    TolvoScene* r = race();
    ASSERT_EQ(r->modoVista, TolvoScene::VISTA_RECORD);
    EXPECT_TRUE(GameHarness::shown(r->popupRecord));
    EXPECT_FALSE(r->isUpdateScheduled());
    // The configuration counts places from 0, the label from 1.
    EXPECT_EQ(config().posicionRecord, 0);
    EXPECT_EQ(r->popupRecord->etiquetaPosicion->getString(), "01");
    // A new best time shows at once, before the name is typed.
    const std::string time = r->etiquetaCrono->getString();
    EXPECT_EQ(r->etiquetaMejor->getString(), time);
    EXPECT_EQ(time, config().actualizarCrono(0, 0, r->tiempoFinal).texto);
    EXPECT_EQ(timesSent("JuegoEasy Ganadas Start 0"), 1);

    // T, O, L, V, O on the capital page.
    for (const Point& p : {key(0, 4), key(0, 8), key(1, 8), key(2, 4), key(0, 8)}) {
        game().tap(p);
    }
    EXPECT_EQ(r->popupRecord->etiquetaNombre->getString(), "TOLVO");
    EXPECT_EQ(r->modoVista, TolvoScene::VISTA_RECORD);
    game().tap(acceptSquare());

    EXPECT_EQ(r->modoVista, TolvoScene::VISTA_CONGRAT);
    EXPECT_FALSE(GameHarness::shown(r->popupRecord));
    EXPECT_TRUE(GameHarness::shown(r->popupCongrat));
    EXPECT_FALSE(r->isUpdateScheduled());
    EXPECT_EQ(std::string(r->popupCongrat->textoPuntuacion), "Time: " + time);
    EXPECT_EQ(timesPlayed(kTecla), 6);  // five keys and the accept tick

    // The store keeps whole milliseconds: the fraction is cut off, not rounded.
    const int ms = static_cast<int>(r->tiempoFinal);
    EXPECT_EQ(game().store().getStringForKey("SCO00-00-00N"), "TOLVO");
    EXPECT_EQ(game().store().getIntegerForKey("SCO00-00-00T"), ms);

    // The next run of the game reads it back and shows it as the best time.
    game().restart();
    EXPECT_STREQ(config().tablaRecords[0][0][0].nombre, "TOLVO");
    start(0, 0);
    EXPECT_EQ(race()->etiquetaMejor->getString(), time);
}

TEST_F(FlowTest, ASecondRecordInTheSameSceneStartsWithAnEmptyName) {
    start(0, 0);
    game().advance(100);
    reachFinish();
    TolvoScene* r = race();
    game().tap(key(0, 0));
    game().tap(key(0, 1));
    ASSERT_EQ(r->popupRecord->etiquetaNombre->getString(), "QW");
    game().tap(acceptSquare());
    game().tap(centre(r->popupCongrat->rectReiniciar));

    // The restart set the clock back to zero. These 200 frames, about 3.3 s, therefore compare
    // with the 1.7 s of the first race and not with the sum of both.
    game().advance(200);  // slower: the second place
    reachFinish();
    ASSERT_EQ(r->modoVista, TolvoScene::VISTA_RECORD);
    ASSERT_EQ(config().posicionRecord, 1);
    EXPECT_EQ(r->popupRecord->etiquetaNombre->getString(), "");
    game().tap(acceptSquare());
    EXPECT_EQ(game().store().getStringForKey("SCO00-00-00N"), "QW");
    // The default would come back if the key were missing, so this also shows that the second
    // place was written to the store.
    EXPECT_EQ(game().store().getStringForKey("SCO00-00-01N", "unset"), "");
    EXPECT_STREQ(config().tablaRecords[0][0][1].nombre, "");
}

TEST_F(FlowTest, AcceptingAnEmptyNameStoresIt) {
    start(2, 1);
    reachFinish();
    game().tap(acceptSquare());
    EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_CONGRAT);
    EXPECT_STREQ(config().tablaRecords[2][1][0].nombre, "");
    // A time above zero marks the place as taken, whatever the name.
    EXPECT_GT(config().tablaRecords[2][1][0].tiempo, 0.0f);
}

TEST_F(FlowTest, LowerPlacesAndFullTables) {
    // Only a new best time changes the HUD's best label.
    const std::pair<int, const char*> lower[] = {{1, "02"}, {5, "06"}};
    for (const auto& place : lower) {
        SCOPED_TRACE(place.second);
        // The entries lie between 1000 and 1004 ms, while 100 frames take 1667 ms, so the race
        // lands just behind them and the best label stays at 1000 ms.
        fillTable(0, 0, place.first);
        start(0, 0);
        game().advance(100);
        reachFinish();
        EXPECT_EQ(race()->modoVista, TolvoScene::VISTA_RECORD);
        EXPECT_EQ(race()->popupRecord->etiquetaPosicion->getString(), place.second);
        EXPECT_EQ(race()->etiquetaMejor->getString(), "00:01.00");
    }

    // Ten faster entries leave no free place, so the finish skips the record popup.
    fillTable(0, 0, 10);
    start(0, 0);
    game().advance(100);
    reachFinish();
    TolvoScene* r = race();
    EXPECT_EQ(r->modoVista, TolvoScene::VISTA_CONGRAT);
    EXPECT_FALSE(GameHarness::shown(r->popupRecord));
    EXPECT_EQ(std::string(r->popupCongrat->textoPuntuacion), "Time: " + r->etiquetaCrono->getString());
    EXPECT_EQ(timesPlayed(kMeta), 1);
}

TEST_F(FlowTest, PracticeFinishCheersAndNeverAsksForAName) {
    start(0, 0, true);
    game().advance(100);
    reachFinish();
    TolvoScene* r = race();
    EXPECT_EQ(r->modoVista, TolvoScene::VISTA_CONGRAT);
    EXPECT_STREQ(r->popupCongrat->textoPuntuacion, "NICE JOB!!");
    EXPECT_FALSE(GameHarness::shown(r->popupRecord));
    // A practice finish leaves the final time at zero, and the popup shows a cheer instead of a
    // time.
    EXPECT_FLOAT_EQ(r->tiempoFinal, 0.0f);
    EXPECT_TRUE(r->popupCongrat->spritePlay->isVisible());
    const std::vector<std::string> sent = lastEvents(2);
    EXPECT_EQ(sent[0], "JuegoKid Ganadas Start 0");
    EXPECT_EQ(sent[1], "Usabilidad PartidasZoomOff Start 0");
}

TEST_F(FlowTest, ContinuingAfterFiveSecondsOfPauseLeavesTheClockWhereItWas) {
    start(0, 0);
    TolvoScene* r = race();
    game().advance(30);
    game().tap(centre(r->rectPausa));
    // Race time is the distance between two clock readings in microseconds. It is noted here to
    // show that the pause adds nothing to it.
    const double raced = r->relojPausa - r->relojInicio;
    const float horn = r->acumuladoClaxon;
    const std::string shown = r->etiquetaCrono->getString();
    // Five seconds of pause, 300 x 16667 = 5 000 100 microseconds, none of which may reach the
    // race clock.
    game().advance(300);
    EXPECT_EQ(r->etiquetaCrono->getString(), shown);
    game().tap(centre(r->popupPause->rectPlay));
    expectRunning();
    EXPECT_FALSE(GameHarness::shown(r->popupPause));
    // The horn timer gives back the paused time too.
    EXPECT_NEAR(r->acumuladoClaxon, horn - 300 * 16667.0f, 1.0f);
    // One more frame must add 16667 microseconds and no more.
    game().advance(1);
    EXPECT_NEAR(r->relojActual - r->relojInicio, raced + 16667.0f, 2.0f);
    EXPECT_EQ(r->etiquetaCrono->getString(), config().actualizarCrono(0, raced + 16667.0f, 0).texto);
}

TEST_F(FlowTest, RestartFromThePause) {
    start(0, 0);
    game().advance(60);
    game().tap(centre(race()->rectPausa));
    // Without this the start sound of the first start could be counted along with the restart's.
    game().clearLog();
    game().tap(centre(race()->popupPause->rectReiniciar));
    expectRunning();
    expectAtStart();
    EXPECT_FALSE(GameHarness::shown(race()->popupPause));
    EXPECT_EQ(timesPlayed(kStart), 1);
    EXPECT_EQ(hostCalls("hideBanner"), 1);
}

TEST_F(FlowTest, LeavingFromThePauseReportsItAndGoesToTheSelection) {
    start(5, 2);
    game().tap(centre(race()->rectPausa));
    game().tap(centre(race()->popupPause->rectVolver));
    EXPECT_EQ(game().screenName(), "SelEscenario");
    EXPECT_EQ(config().pantallaAnterior, Configuracion::PANTALLA_CARRERA);
    // Leaving from the pause sends the exit event first and the zoom event after it, both with the
    // name of the course that was left.
    const std::vector<std::string> sent = game().events();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "JuegoTolvo SalidaJuego Jungle 0");
    EXPECT_EQ(sent[1], "Usabilidad PartidasZoomOff Jungle 0");
}

TEST_F(FlowTest, RestartFromGameOverSendsPerdidasTwice) {
    start(0, 0);
    game().advance(20);
    loseRace();
    TolvoScene* r = race();
    ASSERT_EQ(r->modoVista, TolvoScene::VISTA_GAMEOVER);
    EXPECT_TRUE(GameHarness::shown(r->popupGameover));
    // The fall switches touches off; the popup needs them back for its buttons.
    EXPECT_TRUE(r->isTouchEnabled());
    EXPECT_EQ(timesPlayed(kCaida), 1);
    game().tap(centre(r->popupGameover->rectReiniciar));
    expectRunning();
    expectAtStart();
    EXPECT_FALSE(GameHarness::shown(r->popupGameover));
    // The loss is reported once when the race ends and once more by the restart, each time with
    // the zoom event. The whole log is compared, so an additional event fails too.
    const std::vector<std::string> expected = {
        "JuegoEasy Perdidas Start 0", "Usabilidad PartidasZoomOff Start 0",
        "JuegoEasy Perdidas Start 0", "Usabilidad PartidasZoomOff Start 0"};
    EXPECT_EQ(game().events(), expected);
}

TEST_F(FlowTest, LeavingFromGameOverSendsNothingMore) {
    start(0, 0);
    loseRace();
    game().tap(centre(race()->popupGameover->rectVolver));
    EXPECT_EQ(game().screenName(), "SelEscenario");
    EXPECT_EQ(config().pantallaAnterior, Configuracion::PANTALLA_CARRERA);
    // Contrast with the restart above: going back to the selection leaves the count at the one
    // sent by the loss.
    EXPECT_EQ(timesSent("JuegoEasy Perdidas Start 0"), 1);
}

TEST_F(FlowTest, RestartAndBackFromTheCongratulations) {
    start(0, 0, true);
    game().advance(100);
    reachFinish();
    // The start sound counted below is then the restart's own.
    game().clearLog();
    game().tap(centre(race()->popupCongrat->rectReiniciar));
    expectRunning();
    expectAtStart();
    EXPECT_FALSE(GameHarness::shown(race()->popupCongrat));
    EXPECT_EQ(timesPlayed(kStart), 1);

    reachFinish();
    game().tap(centre(race()->popupCongrat->rectVolver));
    EXPECT_EQ(game().screenName(), "SelEscenario");
}

TEST_F(FlowTest, NextCourseRebuildsTheCourse) {
    start(0, 0, true);
    reachFinish();
    // The pointer stays good across the tap below: the next course is built inside the same scene
    // object.
    TolvoScene* r = race();
    game().tap(centre(r->popupCongrat->rectPlay));

    EXPECT_EQ(config().escenario, 1);
    expectRunning();
    expectAtStart();
    EXPECT_FALSE(GameHarness::shown(r->popupCongrat));
    EXPECT_STREQ(r->nombreCorto, "Warm-up");
    EXPECT_EQ(r->spriteEscenario->getFile(), "PX-KT-GEWarm-up.png");
    // The first course's image must be gone, not merely covered by the new one.
    EXPECT_EQ(game().findSprite("PX-KT-GEStart.png"), nullptr);
    EXPECT_EQ(static_cast<int>(game().findSprites("PX-KT-GBarrera.png").size()),
              TablasCursos::numeroBarreras(1));
    EXPECT_FLOAT_EQ(r->cuerpoMoneda->GetPosition().x, 400.0f / 32.0f);

    // The world should hold the coin and a single static body that carries a fixture for each
    // platform and barrier. Anything left from the old course would raise one of the two counts.
    int bodies = 0, fixtures = 0;
    for (b2Body* b = r->mundo->GetBodyList(); b != nullptr; b = b->GetNext()) {
        ++bodies;
        if (b->GetType() == b2_staticBody) {
            for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
                ++fixtures;
            }
        }
    }
    EXPECT_EQ(bodies, 2);
    EXPECT_EQ(fixtures, TablasCursos::numeroPlataformas(1) + TablasCursos::numeroBarreras(1));

    // Events now carry the new course's name.
    game().clearLog();
    loseRace();
    EXPECT_EQ(timesSent("JuegoKid Perdidas Warm-up 0"), 1);
}

TEST_F(FlowTest, NextCourseShowsTheNewCoursesBestTime) {
    // Ten entries from 100 to 109 ms: the ten frames below already take 167 ms, so the race earns
    // no place and goes straight to the congratulations, where the play button is.
    fillTable(2, 1, 10, 100.0f);
    // 67 350 ms are one minute, 7 seconds and 35 hundredths.
    config().tablaRecords[3][1][0].tiempo = 67350.0f;
    start(2, 1);
    game().advance(10);
    reachFinish();
    ASSERT_EQ(race()->modoVista, TolvoScene::VISTA_CONGRAT);
    game().tap(centre(race()->popupCongrat->rectPlay));
    EXPECT_EQ(config().escenario, 3);
    EXPECT_EQ(race()->etiquetaMejor->getString(), "01:07.35");
    EXPECT_EQ(race()->etiquetaDificultad->getString(), "Medium");
    EXPECT_FLOAT_EQ(race()->gravedad, -60.0f);
}

TEST_F(FlowTest, NextCourseFromAstrGivesSpaceItsOwnShip) {
    start(6, 0, true);
    reachFinish();
    ASSERT_TRUE(race()->popupCongrat->spritePlay->isVisible());
    game().tap(centre(race()->popupCongrat->rectPlay));
    TolvoScene* r = race();
    EXPECT_EQ(config().escenario, 7);
    // Exactly one of each shows that the ship and explosion of course 6 were removed before those
    // of course 7 were added.
    EXPECT_EQ(game().findSprites("PX-KT-GNave.png").size(), 1u);
    EXPECT_EQ(game().findSprites("PX-KT-GExplosion-Nave.png").size(), 1u);
    EXPECT_TRUE(r->spriteExtra1->isVisible());
    EXPECT_FALSE(r->spriteExtra2->isVisible());
    // The practice place of course 7; course 6 would have left 814.08.
    EXPECT_FLOAT_EQ(r->xExtra, 896.0f);
    EXPECT_EQ(static_cast<int>(game().findSprites("PX-KT-GBarrera_Acero.png").size()),
              TablasCursos::numeroBarreras(7));
}

TEST_F(FlowTest, TheLastCourseHasNoNextCourse) {
    start(7, 0, true);
    reachFinish();
    TolvoScene* r = race();
    ASSERT_EQ(r->modoVista, TolvoScene::VISTA_CONGRAT);
    EXPECT_FALSE(r->popupCongrat->spritePlay->isVisible());
    game().clearLog();
    // The hidden button keeps its rectangle, so the tap checks that a hidden button does not
    // answer. The log was cleared to show that it makes no sound either.
    game().tap(centre(r->popupCongrat->rectPlay));
    EXPECT_EQ(config().escenario, 7);
    EXPECT_EQ(r->modoVista, TolvoScene::VISTA_CONGRAT);
    EXPECT_TRUE(game().playedSounds().empty());
}

TEST_F(FlowTest, NextCourseKeepsTheZoom) {
    boot(800, 480);
    start(0, 0, true);
    TolvoScene* r = race();
    game().tap(centre(r->rectZoom));
    reachFinish();
    game().tap(centre(r->popupCongrat->rectPlay));
    EXPECT_TRUE(r->zoomActivo);
    // The view is checked after a frame, once the camera has followed the coin to its new start.
    // The window is 800 x 480, so its centre is (400, 240).
    game().advance(1);
    const Point seen = GameHarness::worldCentre(r->spriteMoneda);
    EXPECT_NEAR(seen.x, 400.0f, 0.01f);
    EXPECT_NEAR(seen.y, 240.0f, 0.01f);
    game().clearLog();
    loseRace();
    // The event reports the zoom state, which confirms that the race itself still regards the zoom
    // as on.
    EXPECT_EQ(timesSent("Usabilidad PartidasZoomOn Warm-up 0"), 1);
}

// A coin still spinning when the popup opened starts the new race at rest.
TEST_F(FlowTest, EveryRestartStopsTheSpin) {
    struct Restart {
        const char* popup;
        TolvoScene::Modos_vista view;
    };
    for (const Restart& restart : {Restart{"pause", TolvoScene::VISTA_PAUSA},
                                   Restart{"game over", TolvoScene::VISTA_GAMEOVER},
                                   Restart{"congratulations", TolvoScene::VISTA_CONGRAT}}) {
        SCOPED_TRACE(restart.popup);
        // Practice, so that the finish opens the congratulations directly, without a record to
        // accept first.
        start(0, 0, true);
        TolvoScene* r = race();
        game().advance(20);
        if (restart.view == TolvoScene::VISTA_PAUSA) {
            game().tap(centre(r->rectPausa));
        } else if (restart.view == TolvoScene::VISTA_GAMEOVER) {
            loseRace();
        } else {
            reachFinish();
        }
        ASSERT_EQ(r->modoVista, restart.view);
        // Set once the popup is open and the updates have stopped, so the spin is still there when
        // the restart comes.
        r->cuerpoMoneda->SetAngularVelocity(25.0f);
        const Rect& button = restart.view == TolvoScene::VISTA_PAUSA      ? r->popupPause->rectReiniciar
                             : restart.view == TolvoScene::VISTA_GAMEOVER ? r->popupGameover->rectReiniciar
                                                                          : r->popupCongrat->rectReiniciar;
        game().tap(centre(button));
        expectRunning();
        expectAtStart();
    }
}

TEST_F(FlowTest, RestartAfterAFallPutsTheCoinBackWithGravityDown) {
    start(3, 2);
    game().tilt(0.4);
    game().advance(5);
    frameAt(100, 600);  // off course: control is gone
    loseRace();
    game().tap(centre(race()->popupGameover->rectReiniciar));
    expectAtStart();
    // The sideways pull of the fallen race must not last into the new one: until a reading arrives
    // gravity points straight down, at the 100 of this difficulty.
    EXPECT_FLOAT_EQ(gravity().x, 0.0f);
    EXPECT_FLOAT_EQ(gravity().y, -100.0f);
    EXPECT_TRUE(race()->cuerpoMoneda->IsAwake());
    // The next reading tilts it again.
    game().advance(1);
    // The simulated tilt is still 0.4, and 0.4 x 100 gives 40.
    EXPECT_FLOAT_EQ(gravity().x, 40.0f);
}

TEST_F(FlowTest, RestartPutsTheShipBack) {
    config().margenY = 16.0f;
    start(6, 0, true);
    reachFinish();
    TolvoScene* r = race();
    // At the finish the explosion takes the ship's place, so the restart has to swap the two
    // images back.
    ASSERT_FALSE(r->spriteExtra1->isVisible());
    game().tap(centre(r->popupCongrat->rectReiniciar));
    EXPECT_FLOAT_EQ(r->xExtra, 1024.0f * 0.795f);
    EXPECT_FLOAT_EQ(r->yExtra, 55.0f);
    EXPECT_EQ(r->sentidoExtra, 1);
    EXPECT_TRUE(r->spriteExtra1->isVisible());
    EXPECT_FALSE(r->spriteExtra2->isVisible());
    // The restart applies the margin again: 55 + 16 = 71.
    EXPECT_FLOAT_EQ(r->spriteExtra1->getPosition().y, 71.0f);

    start(7, 0);
    // Moved off its start and turned round by hand; the reset called below has to undo both.
    race()->xExtra = 700.0f;
    race()->sentidoExtra = -1;
    race()->inicializarPartida();
    EXPECT_FLOAT_EQ(race()->xExtra, 512.0f);
    EXPECT_EQ(race()->sentidoExtra, 1);
}

// Clock readings count microseconds since launch, and a phone app lives for
// weeks: a race begun late in the process's life reads the same hundredths,
// running, after a pause and at the finish, as one begun at launch.
TEST_F(FlowTest, RaceTimesAreExactAtAnyUptime) {
    // An hour is 3 600 000 000 microseconds, more than a 32-bit int holds, hence the LL.
    const std::int64_t hora = 3600LL * 1000000;
    // Thirty days are about 2.6e12 microseconds. A float has 24 significant bits and near that
    // value moves in steps of 262 144 microseconds, a quarter of a second, so readings kept in one
    // could not give exact hundredths.
    for (std::int64_t arranque : {std::int64_t(0), 38 * hora, 7 * 24 * hora, 30 * 24 * hora}) {
        SCOPED_TRACE(arranque / hora);
        Clock::setMicros(arranque);
        start(0, 0);
        TolvoScene* r = race();
        game().advance(100);
        EXPECT_EQ(r->etiquetaCrono->getString(), "00:01.66");  // 1 666.7 ms
        game().tap(centre(r->rectPausa));
        // These 90 frames must not count. The race has 100 + 41 = 141 frames at the next reading,
        // and 141 x 16.667 ms is 2350.05 ms.
        game().advance(90);
        game().tap(centre(r->popupPause->rectPlay));
        game().advance(41);
        EXPECT_EQ(r->etiquetaCrono->getString(), "00:02.35");  // 2 350.05 ms
        reachFinish();
        ASSERT_EQ(r->modoVista, TolvoScene::VISTA_RECORD);
        EXPECT_EQ(r->etiquetaCrono->getString(), "00:02.36");
        // The finish comes on frame 142, at 2366.7 ms. Whole milliseconds and the hundredths on
        // the label are both cut, not rounded.
        EXPECT_EQ(static_cast<int>(r->tiempoFinal), 2366);
    }
}

// --- Going to the background ------------------------------------------------

TEST_F(FlowTest, BackgroundPausesARunningRace) {
    start(0, 0);
    game().advance(30);
    game().background();
    TolvoScene* r = race();
    EXPECT_EQ(r->modoVista, TolvoScene::VISTA_PAUSA);
    EXPECT_TRUE(GameHarness::shown(r->popupPause));
    // The clock has not advanced since the app left the foreground, so both readings must be
    // equal.
    EXPECT_DOUBLE_EQ(r->relojPausa, static_cast<double>(Clock::now()));
    // Coming back does not resume the race; the player has to press play.
    game().foreground();
    EXPECT_EQ(r->modoVista, TolvoScene::VISTA_PAUSA);
}

TEST_F(FlowTest, BackgroundLeavesAFinishedOrLostRaceAsItIs) {
    struct Ending {
        bool kids;
        bool lose;
        TolvoScene::Modos_vista view;
    };
    for (const Ending& e : {Ending{false, true, TolvoScene::VISTA_GAMEOVER},
                            Ending{true, false, TolvoScene::VISTA_CONGRAT},
                            Ending{false, false, TolvoScene::VISTA_RECORD}}) {
        start(0, 0, e.kids);
        game().advance(10);
        if (e.lose) {
            loseRace();
        } else {
            reachFinish();
        }
        TolvoScene* r = race();
        ASSERT_EQ(r->modoVista, e.view);
        // Pausing and continuing would shift the start time, so an unchanged value shows that the
        // pause code left the ended race alone.
        const double began = r->relojInicio;
        game().background();
        game().advance(60);
        game().foreground();
        EXPECT_EQ(r->modoVista, e.view);
        EXPECT_FALSE(GameHarness::shown(r->popupPause));
        EXPECT_FALSE(r->isUpdateScheduled());
        EXPECT_DOUBLE_EQ(r->relojInicio, began);
        // The popup's buttons still answer.
        const Rect& restart = e.view == TolvoScene::VISTA_GAMEOVER ? r->popupGameover->rectReiniciar
                                                                     : r->popupCongrat->rectReiniciar;
        // The record popup leads on by its accept square; the restart button used next belongs to
        // the congratulations that follow it.
        if (e.view == TolvoScene::VISTA_RECORD) {
            game().tap(acceptSquare());
        }
        game().tap(centre(restart));
        expectRunning();
    }
}

TEST_F(FlowTest, BackgroundDuringThePauseKeepsWhenThePauseBegan) {
    start(0, 0);
    game().advance(30);
    TolvoScene* r = race();
    game().tap(centre(r->rectPausa));
    const double paused = r->relojPausa;
    const double raced = paused - r->relojInicio;
    game().advance(120);
    // The race is already paused for 120 frames. If this moved relojPausa to the present, those
    // two seconds would be counted as raced.
    game().background();
    game().advance(60);
    game().foreground();
    EXPECT_DOUBLE_EQ(r->relojPausa, paused);
    game().tap(centre(r->popupPause->rectPlay));
    game().advance(1);
    EXPECT_NEAR(r->relojActual - r->relojInicio, raced + 16667.0f, 2.0f);
}

TEST_F(FlowTest, APauseWhileTheCoinDropsStillTakesTouches) {
    start(1, 0);
    // Off the course the coin drops and touches are switched off, the state in which the pause
    // popup has to get them back.
    frameAt(100, 600);
    TolvoScene* r = race();
    ASSERT_FALSE(r->isTouchEnabled());
    game().background();
    game().foreground();
    ASSERT_EQ(r->modoVista, TolvoScene::VISTA_PAUSA);
    game().tap(centre(r->popupPause->rectReiniciar));
    expectRunning();
    expectAtStart();
}

TEST_F(FlowTest, ContinuingAPauseWhileTheCoinDropsGivesNoControlBack) {
    start(1, 0);
    TolvoScene* r = race();
    // A high speed from the frame before makes the fall play its skid sound, which the test uses
    // to count how often a fall begins.
    r->velocidadAnterior = 20.0f;
    frameAt(100, 600);  // off course, with a skid
    ASSERT_EQ(timesPlayed("PX-KT-SDerrape.ogg"), 1);
    game().background();
    game().foreground();
    ASSERT_EQ(r->modoVista, TolvoScene::VISTA_PAUSA);
    game().tap(centre(r->popupPause->rectPlay));
    EXPECT_EQ(r->modoVista, TolvoScene::VISTA_JUEGO);
    EXPECT_TRUE(r->isUpdateScheduled());
    // The pause popup had touches on. Continuing must return to the dropping state, not to full
    // control, which is why expectRunning is not used here.
    EXPECT_FALSE(r->isTouchEnabled());
    EXPECT_FALSE(r->isAccelerometerEnabled());
    // A fall treated as new would play the skid a second time.
    game().advance(1);  // still off course: the same fall
    EXPECT_EQ(timesPlayed("PX-KT-SDerrape.ogg"), 1);
}

TEST_F(FlowTest, ARestartedCoinThatHadComeToRestFallsFromTheStart) {
    start(0, 0);
    TolvoScene* r = race();
    // Long enough for the coin to stop and for Box2D to put its body to sleep. A sleeping body is
    // not simulated, so a restart that failed to wake it would leave it hanging at the start
    // point.
    game().advance(150);
    ASSERT_FALSE(r->cuerpoMoneda->IsAwake());  // settled on the top floor
    game().tap(centre(r->rectPausa));
    game().tap(centre(r->popupPause->rectReiniciar));
    game().advance(30);  // level: no tilt reading changes the gravity
    EXPECT_LT(r->yMoneda, r->yInicialTolvo() - 5.0f);
}

TEST_F(FlowTest, AFinishWhileDroppingLeavesThePopupWorking) {
    start(1, 0);
    frameAt(100, 600);
    TolvoScene* r = race();
    ASSERT_FALSE(r->isTouchEnabled());
    reachFinish();
    ASSERT_EQ(r->modoVista, TolvoScene::VISTA_RECORD);
    // The typed letter shows that touches work again although the drop had switched them off
    // before the finish.
    game().tap(key(0, 0));
    EXPECT_EQ(r->popupRecord->etiquetaNombre->getString(), "Q");
    game().tap(acceptSquare());
    ASSERT_EQ(r->modoVista, TolvoScene::VISTA_CONGRAT);
    game().tap(centre(r->popupCongrat->rectReiniciar));
    expectRunning();
}

}  // namespace
