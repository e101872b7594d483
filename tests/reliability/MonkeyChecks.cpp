/*
 * Decides after each event whether the game is still in a consistent state, and describes the
 * first problem found as text; an empty string means none. It keeps a copy of the record tables
 * from the previous event and the last timed finish read from the harness log. A table may differ
 * from the copy just when that finish explains the difference. The race's view mode, its popups
 * and the number of live nodes are checked against each other as well. The copy is renewed at the
 * end of afterEvent(), so each comparison spans one event.
 */
#include "tests/reliability/MonkeyChecks.h"

#include <cstring>

#include "engine/Node.h"
#include "popups/PopupCongrat.h"
#include "popups/PopupGameover.h"
#include "popups/PopupPause.h"
#include "popups/PopupRecord.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"

namespace {

const int kCourses = Configuracion::NUM_ESCENARIOS;
const int kLevels = Configuracion::NUM_DIFICULTADES;
const int kPlaces = Configuracion::NUM_POSICIONES;

// The difficulty of a timed race's analytics category, -1 for any other.
int timedDifficulty(const std::string& category) {
    // The number is also the second index of the record tables.
    if (category == "JuegoEasy") return 0;
    if (category == "JuegoMedium") return 1;
    if (category == "JuegoTolvo") return 2;
    return -1;
}

// Bytes after the name's terminating zero don't count.
bool sameEntry(const Configuracion::Highscore& a, const Configuracion::Highscore& b) {
    return a.tiempo == b.tiempo && std::strcmp(a.nombre, b.nombre) == 0;
}

std::string describe(const Configuracion::Highscore& h) {
    return "\"" + std::string(h.nombre) + "\" " + std::to_string(h.tiempo);
}

std::string where(int course, int difficulty) {
    return "table " + std::to_string(course) + "/" + std::to_string(difficulty);
}

}  // namespace

MonkeyChecks::MonkeyChecks(GameHarness& game) : game_(game) { snapshot(); }

// A plain byte copy, so tables_ must keep the same type and dimensions as the game's own tables.
void MonkeyChecks::snapshot() {
    std::memcpy(tables_, game_.config()->tablaRecords, sizeof tables_);
}

// The tables must come back from a restart as they were at the last snapshot. The reading
// positions return to zero, and a finish not yet stored is dropped, because its race is gone.
std::string MonkeyChecks::afterRestart() {
    hostCallsSeen_ = 0;
    scenesSeen_ = 0;
    unstored_.clear();
    const Configuracion* config = game_.config();
    for (int c = 0; c < kCourses; ++c)
        for (int d = 0; d < kLevels; ++d)
            for (int p = 0; p < kPlaces; ++p)
                if (!sameEntry(tables_[c][d][p], config->tablaRecords[c][d][p]))
                    return "after a restart " + where(c, d) + " position " + std::to_string(p) +
                           " reads " + describe(config->tablaRecords[c][d][p]) +
                           " but the game had " + describe(tables_[c][d][p]);
    return afterEvent();
}

// The log is read first, since a table change has to be matched with a finish from this same event
// or an earlier one. The snapshot comes after the checks because it overwrites the state they
// compare with.
std::string MonkeyChecks::afterEvent() {
    readLog();
    std::string problem = checkSorted();
    if (problem.empty()) problem = checkTableChanges();
    if (problem.empty()) problem = checkRace();
    if (problem.empty()) problem = checkNodes();
    snapshot();
    sceneChanged_ = false;
    // The log only grows; what has been read is let go now and then.
    if (game_.hostCalls().size() > 4096 || game_.sounds().size() > 4096) {
        game_.clearLog();
        // The positions index the logs just emptied; left as they were, they would skip new
        // entries.
        hostCallsSeen_ = 0;
        scenesSeen_ = 0;
    }
    return problem;
}

// hostCallsSeen_ is the index of the first unread call, so each call is handled once.
void MonkeyChecks::readLog() {
    const auto& calls = game_.hostCalls();
    for (; hostCallsSeen_ < calls.size(); ++hostCallsSeen_) {
        const EventLog::HostCall& call = calls[hostCallsSeen_];
        if (call.method != "enviarEvento" || call.action != "Ganadas") continue;
        const int difficulty = timedDifficulty(call.category);
        // The course and the time aren't in the call; they are taken from the running race, so a
        // finish without one can't be recorded.
        const TolvoScene* race = game_.runningLayer<TolvoScene>();
        if (difficulty < 0 || race == nullptr) continue;
        ++timedFinishes_;
        // Only the race that finished last can still store its time: the
        // record popup of an earlier one was closed by storing it.
        unstored_.assign(
            1, Finish{game_.config()->escenario, difficulty, static_cast<int>(race->tiempoFinal)});
    }
    const auto& scenes = game_.sceneChanges();
    if (scenesSeen_ < scenes.size()) {
        sceneChanges_ += static_cast<int>(scenes.size() - scenesSeen_);
        scenesSeen_ = scenes.size();
        sceneChanged_ = true;
    }
}

// Filled entries come first, in ascending time with ties allowed, then the empty ones, whose time
// is 0. Times of 15000, 15000, 0 pass; 15000, 0, 16000 fail at the third position.
std::string MonkeyChecks::checkSorted() const {
    const Configuracion* config = game_.config();
    for (int c = 0; c < kCourses; ++c) {
        for (int d = 0; d < kLevels; ++d) {
            const Configuracion::Highscore* table = config->tablaRecords[c][d];
            bool emptySeen = false;
            for (int p = 0; p < kPlaces; ++p) {
                const Configuracion::Highscore& h = table[p];
                const std::string at = where(c, d) + " position " + std::to_string(p);
                // Comes first because describe() below reads the name as a C string.
                if (std::memchr(h.nombre, '\0', sizeof h.nombre) == nullptr)
                    return at + ": name without its terminating zero";
                // Written as a negation so that it rejects NaN as well as negative times.
                if (!(h.tiempo >= 0.0f)) return at + ": time " + std::to_string(h.tiempo);
                if (h.tiempo == 0.0f) {
                    emptySeen = true;
                    continue;
                }
                if (emptySeen) return at + ": filled entry after an empty one";
                if (p > 0 && h.tiempo < table[p - 1].tiempo)
                    return at + ": " + describe(h) + " after " + describe(table[p - 1]);
            }
        }
    }
    return "";
}

std::string MonkeyChecks::checkTableChanges() {
    const Configuracion* config = game_.config();
    for (int c = 0; c < kCourses; ++c) {
        for (int d = 0; d < kLevels; ++d) {
            // A quick filter on raw bytes; checkInsertion() then decides whether the contents
            // really differ.
            if (std::memcmp(tables_[c][d], config->tablaRecords[c][d], sizeof(Table)) == 0)
                continue;
            const std::string problem =
                checkInsertion(c, d, tables_[c][d], config->tablaRecords[c][d]);
            if (!problem.empty()) return problem;
        }
    }
    return "";
}

// The table may only have changed by storing the time of the race that
// finished last, at the place that time earns.
std::string MonkeyChecks::checkInsertion(int course, int difficulty, const Table& before,
                                         const Table& after) {
    // Bytes can differ behind a name's end while the entries are equal, and that is no change.
    bool contentChanged = false;
    for (int p = 0; p < kPlaces; ++p) contentChanged |= !sameEntry(before[p], after[p]);
    if (!contentChanged) return "";
    if (unstored_.empty() || unstored_[0].course != course || unstored_[0].difficulty != difficulty)
        return where(course, difficulty) + " changed without a timed race finishing on it";
    const int ms = unstored_[0].milliseconds;
    // Finds the first place that is empty or slower; an equal time ranks behind the one already
    // there. With 15000, 16000, 18000 and a new 16000 the place is 2, and 18000 is expected at
    // position 3.
    int place = 0;
    while (place < kPlaces && before[place].tiempo != 0.0f &&
           !(static_cast<float>(ms) < before[place].tiempo))
        ++place;
    if (place == kPlaces)
        return where(course, difficulty) + " changed for a time of " + std::to_string(ms) +
               " ms that earns no place";
    for (int p = 0; p < kPlaces; ++p) {
        Configuracion::Highscore expected = before[p];
        if (p == place) {
            // The player types the name, so whatever was stored is accepted; the time and the
            // position are what is tested.
            std::memcpy(expected.nombre, after[p].nombre, sizeof expected.nombre);
            expected.tiempo = static_cast<float>(ms);
        } else if (p > place && before[p - 1].tiempo != 0.0f) {
            // Entries behind the new one move down by one, and in a full table the last drops out.
            // Where the entry before was empty, the position must be unchanged.
            expected = before[p - 1];
        }
        if (!sameEntry(expected, after[p]))
            return where(course, difficulty) + " position " + std::to_string(p) + " holds " +
                   describe(after[p]) + " after storing " + std::to_string(ms) + " ms at place " +
                   std::to_string(place) + "; expected " + describe(expected);
    }
    // One finish pays for one change; a second change without a new finish is reported.
    unstored_.clear();
    ++recordsStored_;
    return "";
}

// Ties the view mode to what the race shows and runs. Outside a race there is nothing to check.
std::string MonkeyChecks::checkRace() const {
    const TolvoScene* race = game_.runningLayer<TolvoScene>();
    if (race == nullptr) return "";
    const int mode = race->modoVista;
    if (mode < TolvoScene::VISTA_JUEGO || mode > TolvoScene::VISTA_RECORD)
        return "view mode " + std::to_string(mode);
    struct Shown {
        const char* name;
        const Node* popup;
        int mode;
    } const popups[] = {
        {"game-over", race->popupGameover, TolvoScene::VISTA_GAMEOVER},
        {"pause", race->popupPause, TolvoScene::VISTA_PAUSA},
        {"congratulations", race->popupCongrat, TolvoScene::VISTA_CONGRAT},
        {"record", race->popupRecord, TolvoScene::VISTA_RECORD},
    };
    for (const Shown& p : popups) {
        if (p.popup == nullptr) return std::string("no ") + p.name + " popup";
        // Tests both directions: the popup of the current mode must be shown, and the others
        // hidden.
        if (p.popup->isVisible() != (mode == p.mode))
            return std::string("view mode ") + std::to_string(mode) + " with the " + p.name +
                   " popup " + (p.popup->isVisible() ? "shown" : "hidden");
    }
    const bool running = mode == TolvoScene::VISTA_JUEGO;
    if (race->isUpdateScheduled() != running)
        return "view mode " + std::to_string(mode) + " with the race update " +
               (running ? "stopped" : "running");
    // Tilt input may be off during play, but it must not be on in another mode.
    if (!running && race->isAccelerometerEnabled())
        return "view mode " + std::to_string(mode) + " with tilt input on";
    return "";
}

// Every live node must hang in the running scene once an event is over, so a node kept outside the
// tree fails here, as does an old scene that wasn't released.
std::string MonkeyChecks::checkNodes() const {
    const long alive = Node::liveCount();
    const long inTree = game_.nodeCount();
    if (alive != inTree)
        return std::to_string(alive) + " nodes alive but " + std::to_string(inTree) +
               " in the running scene" + (sceneChanged_ ? " after a scene change" : "");
    return "";
}
