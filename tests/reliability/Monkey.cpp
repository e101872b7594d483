/*
 * Plays the game at random through a GameHarness and stops at the first event after which
 * MonkeyChecks reports a problem. run() repeats one cycle: step() picks an event, the event method
 * writes it to recent_ through note() and then acts on the game, and the checks inspect the
 * result. The choices and coordinates come from one generator seeded with the session's seed, so
 * adding, removing or reordering a draw changes what an existing seed replays. A session that
 * passes ends by destroying the game and comparing the count of live nodes with the one taken
 * before the game was built.
 */
#include "tests/reliability/Monkey.h"

#include <box2d/box2d.h>
#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <vector>

#include "core/Configuracion.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "popups/PopupCongrat.h"
#include "popups/PopupGameover.h"
#include "popups/PopupPause.h"
#include "race/TolvoScene.h"
#include "screens/SelEscenario.h"
#include "tests/reliability/MonkeyChecks.h"
#include "tests/support/GameHarness.h"

namespace {

// note() drops the oldest entry beyond this number, so a report shows at most the last 40 events.
const std::size_t kRecentEvents = 40;

// Window sizes the sessions run at: the layout is computed from the window.
const int kWindows[][2] = {{1024, 768}, {1280, 720}, {800, 600}, {2048, 1536}, {1136, 640}};

// The session running now, for the report a sanitizer prints when it stops
// the process.
const Monkey* gRunning = nullptr;
// Set by run() together with gRunning and gRecent. gRecent points into the running Monkey, so it
// may be read just while gRunning is not null.
std::uint64_t gRunningSeed = 0;
const std::deque<std::string>* gRecent = nullptr;

// The event counter goes up after an event has ended, so eventsRun() is the index of the event
// that died. The replay needs one more than that: a death at event 120 is replayed with 121
// events, numbered 0 to 120.
void reportOnDeath() {
    if (gRunning == nullptr) return;
    std::fprintf(stderr, "monkey: seed %llu died at event %ld; last events:\n",
                 static_cast<unsigned long long>(gRunningSeed), gRunning->eventsRun());
    for (const std::string& event : *gRecent) std::fprintf(stderr, "  %s\n", event.c_str());
    std::fprintf(stderr, "monkey: replay with TOLVO_MONKEY_SEED=%llu TOLVO_MONKEY_EVENTS=%ld\n",
                 static_cast<unsigned long long>(gRunningSeed), gRunning->eventsRun() + 1);
}

// The finish box centre of courses 0 to 5 in design pixels (course units
// halved); courses 6 and 7 finish on the moving ship.
Point finishOf(int course) {
    // Each row holds left, right, low y and high y in course units.
    static const float boxes[6][4] = {{387, 496, 452, 672}, {1452, 1520, 151, 268},
                                      {650, 750, 127, 236}, {1612, 1766, 178, 356},
                                      {312, 500, 146, 314}, {1660, 1850, 110, 363}};
    // The index must be 0 to 5; finishRace() sends the later courses to the ship's position
    // instead.
    const float* b = boxes[course];
    // Dividing by 4 takes the mean and halves the units in one go. Course 0 gives (387 + 496) / 4
    // = 220.75 and (452 + 672) / 4 = 281.
    return Point((b[0] + b[1]) / 4.0f, (b[2] + b[3]) / 4.0f);
}

// Moves the coin at once, with 32 design pixels to one physics unit. The speeds are cleared so
// that the coin doesn't carry its old motion away from the new place, and the body is woken
// because Box2D doesn't simulate a sleeping one.
void placeCoin(TolvoScene* race, float x, float y) {
    race->cuerpoMoneda->SetTransform(b2Vec2(x / 32.0f, y / 32.0f), 0.0f);
    race->cuerpoMoneda->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    race->cuerpoMoneda->SetAngularVelocity(0.0f);
    race->cuerpoMoneda->SetAwake(true);
}

std::string pointText(const Point& p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.y);
    return text;
}

}  // namespace

// The node baseline is taken before the harness exists, so nodes that were alive earlier aren't
// blamed on this session. The seed also picks the window: seed 7 gives 7 % 5 = 2, which is 800 by
// 600.
Monkey::Monkey(std::uint64_t seed) : seed_(seed), random_(seed) {
    baselineNodes_ = Node::liveCount();
    const auto& window = kWindows[seed % (sizeof kWindows / sizeof kWindows[0])];
    HarnessOptions options;
    options.width = window[0];
    options.height = window[1];
    game_ = std::make_unique<GameHarness>(options);
    // Some sessions start with tables already filled, full ones among them,
    // so that finishes also miss a place and long names are shown.
    if (seed % 3 == 0) {
        fillTables();
        // The store was filled behind the back of a game already built, so the game is started
        // again on it.
        game_->restart();
    }
    // Built after the restart because the checks copy the record tables on construction; an
    // earlier copy would make the filled tables look like an unexplained change.
    checks_ = std::make_unique<MonkeyChecks>(*game_);
}

// Writes a name and a time for each filled place straight into the settings store. Course 3, level
// 1, place 0 uses the keys SCO03-01-00N and SCO03-01-00T.
void Monkey::fillTables() {
    // Two of these letters take two bytes each in UTF-8, so a name of 10 letters can be up to 20
    // bytes long.
    static const char* const letters[] = {"A", "z",        "Q",        "m", "7",
                                          " ", "\xC3\x91", "\xC3\xA7", "#", "_"};
    SettingsStore& store = game_->store();
    for (int course = 0; course < Configuracion::NUM_ESCENARIOS; ++course) {
        for (int level = 0; level < Configuracion::NUM_DIFICULTADES; ++level) {
            // Half of the tables are full outright; the others get 0 to 10 entries.
            const int filled = chance(0.5) ? 10 : between(0, 10);
            // Tables of a few hundred milliseconds take no race the monkey runs.
            const bool unbeatable = chance(0.5);
            // The time starts at 1 or more because a time of 0 marks an empty place.
            int time = unbeatable ? between(1, 100) : between(15000, 40000);
            for (int place = 0; place < filled; ++place) {
                std::string name;
                for (int k = between(0, 10); k > 0; --k) name += letters[between(0, 9)];
                char key[48];
                std::snprintf(key, sizeof key, "SCO%02d-%02d-%02dN", course, level, place);
                store.setStringForKey(key, name);
                std::snprintf(key, sizeof key, "SCO%02d-%02d-%02dT", course, level, place);
                store.setIntegerForKey(key, time);
                // The step is never negative, so the times stay in ascending order as
                // checkSorted() demands; a step of 0 makes a tie. The slowest unbeatable time is
                // 100 + 9 * 25 = 325.
                time += unbeatable ? between(0, 25) : between(0, 2000);
            }
        }
    }
    store.flush();
}

Monkey::~Monkey() {
    // Without this the death report could read a Monkey that no longer exists.
    if (gRunning == this) gRunning = nullptr;
    // The checks work on the game, so they go before it.
    checks_.reset();
    game_.reset();
}

// Two of the counters live in the checks while these exist. After a run that passed, the checks
// are gone and coverage_ already holds the final values.
MonkeyCoverage Monkey::coverage() const {
    MonkeyCoverage c = coverage_;
    if (checks_) {
        c.recordsStored = checks_->recordsStored();
        c.timedFinishes = checks_->timedFinishes();
    }
    return c;
}

// A run that passes destroys the game, so one Monkey plays one session. After a failure the game
// stays alive until the destructor. The death callback belongs to the whole process and is set
// once, which is why it finds the session through globals.
bool Monkey::run(long events) {
    static bool callbackSet = false;
    if (!callbackSet) {
        __sanitizer_set_death_callback(reportOnDeath);
        callbackSet = true;
    }
    gRunning = this;
    gRunningSeed = seed_;
    gRecent = &recent_;
    while (eventsRun_ < events && failure_.empty()) {
        step();
        // A tap may have made the game ask to quit; it is started again before the checks look at
        // it. That restart runs checks of its own and may fail, hence the second look at failure_
        // below.
        if (game_->engine().quitRequested()) restartGame();
        if (failure_.empty()) {
            const std::string problem = checks_->afterEvent();
            if (!problem.empty()) fail(problem);
        }
        markScreen();
        // The failing event is counted too, but fail() has built its text by then with the old
        // number.
        ++eventsRun_;
    }
    if (failure_.empty()) {
        // The whole game goes; so must every node it made.
        coverage_ = coverage();
        // The copy of the coverage above has to come first, since coverage() asks the checks for
        // their counters.
        checks_.reset();
        game_.reset();
        const long left = Node::liveCount() - baselineNodes_;
        if (left != 0) fail(std::to_string(left) + " nodes alive after the game was destroyed");
    }
    gRunning = nullptr;
    return failure_.empty();
}

// Four events in ten are runs of frames: nine in ten of those last 1 to 4 frames, the rest 10 to
// 240. A restart takes 0.0002 of the other events, and what remains is shared out by the weights
// in the table.
void Monkey::step() {
    struct Choice {
        int weight;
        void (Monkey::*event)();
    };
    static const Choice choices[] = {
        {30, &Monkey::tapButton}, {10, &Monkey::tapAnywhere}, {6, &Monkey::swipe},
        {3, &Monkey::touchDown},  {3, &Monkey::touchUp},      {6, &Monkey::tilt},
        {2, &Monkey::background}, {2, &Monkey::foreground},   {1, &Monkey::stall},
        {3, &Monkey::finishRace}, {1, &Monkey::dropCoin},
    };
    // Frames are the most common event; the intro needs a few hundred.
    if (chance(0.4)) {
        advance(chance(0.9) ? between(1, 4) : between(10, 240));
        return;
    }
    if (chance(0.0002)) {
        restartGame();
        return;
    }
    int total = 0;
    for (const Choice& c : choices) total += c.weight;
    // The weights add up to 67, so the pick is 0 to 66. A pick of 42 loses 30 for tapButton and 10
    // for tapAnywhere, and the 2 left is below 6, so it swipes.
    int pick = between(0, total - 1);
    for (const Choice& c : choices) {
        if (pick < c.weight) {
            (this->*c.event)();
            return;
        }
        pick -= c.weight;
    }
}

// Called before the event acts, so an event that kills the process is already in the list, with
// the screen it started on.
void Monkey::note(const std::string& event) {
    recent_.push_back(std::to_string(eventsRun_) + " [" + game_->screenName() + "] " + event);
    if (recent_.size() > kRecentEvents) recent_.pop_front();
}

// Setting failure_ is what ends the loop in run().
void Monkey::fail(const std::string& problem) {
    std::string text = "monkey seed " + std::to_string(seed_) + " failed at event " +
                       std::to_string(eventsRun_) + ": " + problem + "\nlast events:\n";
    for (const std::string& event : recent_) text += "  " + event + "\n";
    text += "replay with TOLVO_MONKEY_SEED=" + std::to_string(seed_) +
            " TOLVO_MONKEY_EVENTS=" + std::to_string(eventsRun_ + 1) +
            " test_monkey_asan --gtest_filter=Monkey.Replay";
    failure_ = text;
}

// Records the screen reached after the event, whereas note() names the one before it.
void Monkey::markScreen() {
    if (!game_) return;
    coverage_.screens.insert(game_->screenName());
    if (const TolvoScene* race = game_->runningLayer<TolvoScene>())
        coverage_.raceModes.insert(race->modoVista);
}

// --- Events -------------------------------------------------------------------

void Monkey::advance(int frames) {
    note("advance " + std::to_string(frames));
    game_->advance(frames);
}

void Monkey::stall() {
    // Seconds to minutes in one frame: past the intro's timers, the pause
    // bookkeeping, the five-minute race limit.
    const std::int64_t micros =
        chance(0.7) ? between(1, 10) * 1000000LL : between(60, 400) * 1000000LL;
    note("stall " + std::to_string(micros / 1000000) + " s");
    // The clock moves first and then a single frame runs, so that frame meets the whole jump at
    // once.
    Clock::advance(micros);
    game_->advance(1);
    ++coverage_.stalls;
}

void Monkey::tapButton() { tapAt(buttonPoint(), "tap button"); }

void Monkey::tapAnywhere() { tapAt(anywhere(), "tap"); }

void Monkey::tapAt(const Point& p, const char* what) {
    note(std::string(what) + " " + pointText(p));
    // Counted before the tap, because the tap itself may change the view mode.
    if (const TolvoScene* race = game_->runningLayer<TolvoScene>()) {
        if (race->modoVista == TolvoScene::VISTA_RECORD &&
            game_->config()->rectTeclado.containsPoint(p))
            ++coverage_.keyboardTouches;
    }
    game_->tap(p.x, p.y);
}

void Monkey::swipe() {
    const Point from = chance(0.5) ? buttonPoint() : anywhere();
    const float dx = chance(0.5) ? uniform(-400, 400) : 0.0f;
    // With no sideways part the swipe must be vertical. Otherwise half of them are diagonal and
    // half nearly level, within 15 of the start. Overall that is about half vertical, a quarter
    // diagonal and a quarter level.
    const float dy =
        (dx == 0.0f || chance(0.5)) ? uniform(21, 400) * (chance(0.5) ? 1 : -1) : uniform(-15, 15);
    const Point to(from.x + dx, from.y + dy);
    note("swipe " + pointText(from) + " to " + pointText(to));
    game_->touchDown(from.x, from.y);
    // Now and then frames pass while the finger is down, so the release can meet a changed screen.
    if (chance(0.3)) game_->advance(between(1, 5));
    game_->touchUp(to.x, to.y);
    ++coverage_.swipes;
}

void Monkey::touchDown() {
    const Point p = chance(0.5) ? buttonPoint() : anywhere();
    note("touch down " + pointText(p));
    game_->touchDown(p.x, p.y);
}

void Monkey::touchUp() {
    const Point p = chance(0.5) ? buttonPoint() : anywhere();
    note("touch up " + pointText(p));
    game_->touchUp(p.x, p.y);
}

void Monkey::tilt() {
    if (chance(0.15)) {
        note("tilt released");
        game_->releaseTilt();
        return;
    }
    // An exactly level device gets its own chance, since a random value would hardly ever be 0.
    const double ax = chance(0.1) ? 0.0 : uniform(-1.5f, 1.5f);
    note("tilt " + std::to_string(ax));
    game_->tilt(ax);
}

void Monkey::background() {
    note("background");
    game_->background();
    ++coverage_.backgrounds;
}

void Monkey::foreground() {
    note("foreground");
    game_->foreground();
}

// Needs a race in play with a coin body; in any other state one frame runs instead, so the event
// still does something. Courses 6 and up aim 10 above the ship's current position.
void Monkey::finishRace() {
    TolvoScene* race = game_->runningLayer<TolvoScene>();
    if (race == nullptr || race->modoVista != TolvoScene::VISTA_JUEGO ||
        race->cuerpoMoneda == nullptr) {
        advance(1);
        return;
    }
    const int course = game_->config()->escenario;
    const Point p = course >= 6 ? Point(race->xExtra, race->yExtra + 10.0f) : finishOf(course);
    note("coin into the finish of course " + std::to_string(course));
    placeCoin(race, p.x, p.y);
    game_->advance(1);
}

// Unlike finishRace() this doesn't ask for the view mode, so the coin can also be dropped behind a
// popup. The height of -80 is 2.5 physics units below zero.
void Monkey::dropCoin() {
    TolvoScene* race = game_->runningLayer<TolvoScene>();
    if (race == nullptr || race->cuerpoMoneda == nullptr) {
        advance(1);
        return;
    }
    note("coin dropped below the screen");
    placeCoin(race, uniform(0, 1000), -80.0f);
    game_->advance(1);
}

// The reason is noted before the restart, while the old engine can still say whether it was asked
// to quit.
void Monkey::restartGame() {
    note(game_->engine().quitRequested() ? "game quit: started again" : "game restarted");
    game_->restart();
    ++coverage_.restarts;
    const std::string problem = checks_->afterRestart();
    if (!problem.empty()) fail(problem);
}

// --- Where to touch -------------------------------------------------------------

float Monkey::uniform(float low, float high) {
    // The upper bound is left out here, while between() includes both ends. The standard doesn't
    // fix how these distributions turn bits into values, so a seed may play differently with
    // another standard library.
    return std::uniform_real_distribution<float>(low, high)(random_);
}

int Monkey::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool Monkey::chance(double p) { return std::bernoulli_distribution(p)(random_); }

// Reaches 40 beyond each edge, so touches outside the screen occur too.
Point Monkey::anywhere() {
    const Configuracion* config = game_->config();
    const float w = config->anchoPantalla;
    const float h = config->altoPantalla;
    return Point(uniform(-40.0f, w + 40.0f), uniform(-40.0f, h + 40.0f));
}

namespace {

// u and v are fractions of the width and height, 0 to 1.
Point inside(const Rect& r, float u, float v) {
    return Point(r.getMinX() + u * r.size.width, r.getMinY() + v * r.size.height);
}

}  // namespace

// Tries the most specific targets first: the race's rectangles, then those of the selection
// screen, then the centre of a random visible sprite. The first two are left to chance, so sprites
// are also tapped on those screens.
Point Monkey::buttonPoint() {
    if (game_->runningLayer<TolvoScene>() != nullptr && chance(0.75)) return racePoint();
    if (const SelEscenario* sel = game_->runningLayer<SelEscenario>()) {
        if (chance(0.5)) {
            const Rect rects[] = {sel->rectJugar,
                                  sel->rectScores,
                                  sel->rectNivel,
                                  sel->rectSiguienteEscenario,
                                  sel->rectAnteriorEscenario,
                                  sel->rectSiguienteMoneda,
                                  sel->rectAnteriorMoneda,
                                  sel->rectVolver,
                                  sel->rectSonido,
                                  sel->rectMusica};
            return inside(rects[between(0, 9)], uniform(0, 1), uniform(0, 1));
        }
    }
    std::vector<const Sprite*> shown;
    const bool menu = game_->screenName() == "MenuPrincipal";
    for (const Sprite* sprite : game_->sprites()) {
        if (!GameHarness::shown(sprite)) continue;
        // Leaving the game is one button among many; it is taken less often.
        if (menu && sprite->getFile() == "PX-KT-ISalir.png" && !chance(0.1)) continue;
        shown.push_back(sprite);
    }
    // With an empty list the index draw below would get the range 0 to -1.
    if (shown.empty()) return anywhere();
    const Point centre =
        GameHarness::worldCentre(shown[between(0, static_cast<int>(shown.size()) - 1)]);
    return Point(centre.x + uniform(-8, 8), centre.y + uniform(-8, 8));
}

// The caller must have made sure that a race is the running layer; the pointer is used unchecked.
Point Monkey::racePoint() {
    const TolvoScene* race = game_->runningLayer<TolvoScene>();
    const Configuracion* config = game_->config();
    const float u = uniform(0, 1);
    const float v = uniform(0, 1);
    switch (race->modoVista) {
        case TolvoScene::VISTA_PAUSA: {
            // Of 20 picks, 3 go back, 7 restart and 10 play on, so most pauses don't end the race.
            const int pick = between(0, 19);
            const Rect& r = pick < 3    ? race->popupPause->rectVolver
                            : pick < 10 ? race->popupPause->rectReiniciar
                                        : race->popupPause->rectPlay;
            return inside(r, u, v);
        }
        case TolvoScene::VISTA_GAMEOVER:
            return inside(
                chance(0.7) ? race->popupGameover->rectReiniciar : race->popupGameover->rectVolver,
                u, v);
        case TolvoScene::VISTA_CONGRAT: {
            // Here the shares are 5, 7 and 8 of 20.
            const int pick = between(0, 19);
            const Rect& r = pick < 5    ? race->popupCongrat->rectVolver
                            : pick < 12 ? race->popupCongrat->rectReiniciar
                                        : race->popupCongrat->rectPlay;
            return inside(r, u, v);
        }
        case TolvoScene::VISTA_RECORD: {
            if (chance(0.88)) return inside(config->rectTeclado, u, v);
            // The accept corner: a square of 100 design points at the panel's
            // lower right.
            const float side = 200.0f * config->escalaCurso * config->escala;
            const Rect& panel = config->rectPanelRecord;
            // The factors keep the touch between 5% and 95% of the square's side, away from its
            // borders.
            return Point(panel.getMaxX() - side * (0.05f + 0.9f * u),
                         panel.getMinY() + side * (0.05f + 0.9f * v));
        }
        default: {
            const Rect rects[] = {race->rectPausa, race->rectZoom, race->rectBotonIzquierdo,
                                  race->rectBotonDerecho};
            // Of 10 picks, 1 pauses, 2 zoom, 3 push the left button and 4 the right one.
            const int pick = between(0, 9);
            // Pausing is one of four; the push buttons get most touches.
            return inside(rects[pick < 1 ? 0 : pick < 3 ? 1 : pick < 6 ? 2 : 3], u, v);
        }
    }
}
