// The game killed (SIGKILL) at random moments while it stores records, then
// started again: the store always opens and every table is one that a
// complete insertion leaves.
//
// The killed process is the whole game, headless: it finishes race after
// race on random courses and difficulties, types a name on the record
// keyboard and touches the accept corner. Before each accept it tells the
// test, through a pipe, which course, difficulty, time and name it is about
// to store; once it has said so for the next record, the one before is on
// disk. So after the kill each table must be the one all announced records
// give, or the one all but the last give; and each first place comes with
// the ghost of its own run.
//
// TOLVO_KILLS rounds (default 50) on TOLVO_KILL_SHARD's seed; CTest runs
// four shards, two hundred kills in all.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Configuracion.h"
#include "core/Fantasma.h"
#include "engine/Clock.h"
#include "engine/TextLabel.h"
#include "platform/SqliteSettingsStore.h"
#include "popups/PopupRecord.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempFolder.h"

namespace {

const int kCourses = Configuracion::NUM_ESCENARIOS;
const int kLevels = Configuracion::NUM_DIFICULTADES;
const int kPlaces = Configuracion::NUM_POSICIONES;

struct Entry {
    std::string name;
    int ms = 0;  // 0: empty
    bool operator==(const Entry& o) const { return ms == o.ms && (ms == 0 || name == o.name); }
};
using Tables = std::vector<std::vector<std::vector<Entry>>>;

struct Stored {
    int course, level, ms;
    std::string name;
};

Tables emptyTables() {
    return Tables(kCourses, std::vector<std::vector<Entry>>(kLevels, std::vector<Entry>(kPlaces)));
}

// What storing a finished time does to a table (ranking included).
void insert(std::vector<Entry>& table, const Stored& s) {
    int place = 0;
    while (place < kPlaces && table[place].ms != 0 && !(s.ms < table[place].ms)) ++place;
    if (place == kPlaces) return;
    for (int i = kPlaces - 2; i >= place; --i)
        if (table[i].ms != 0) table[i + 1] = table[i];
    table[place] = Entry{s.name, s.ms};
}

Tables readTables(const Configuracion& c) {
    Tables t = emptyTables();
    for (int e = 0; e < kCourses; ++e)
        for (int d = 0; d < kLevels; ++d)
            for (int p = 0; p < kPlaces; ++p)
                t[e][d][p] = Entry{c.tablaRecords[e][d][p].nombre,
                                   static_cast<int>(c.tablaRecords[e][d][p].tiempo)};
    return t;
}

std::string describe(const std::vector<Entry>& table) {
    std::string text;
    for (const Entry& e : table) text += (e.ms ? e.name + ":" + std::to_string(e.ms) : "-") + " ";
    return text;
}

// The finish box centre of courses 0 to 5 in design pixels; 6 and 7 end on
// the ship.
b2Vec2 finishOf(const TolvoScene& race, int course) {
    static const float boxes[6][4] = {{387, 496, 452, 672}, {1452, 1520, 151, 268},
                                      {650, 750, 127, 236}, {1612, 1766, 178, 356},
                                      {312, 500, 146, 314}, {1660, 1850, 110, 363}};
    if (course >= 6) return b2Vec2(race.xExtra / 32.0f, (race.yExtra + 10.0f) / 32.0f);
    const float* b = boxes[course];
    return b2Vec2((b[0] + b[1]) / 4.0f / 32.0f, (b[2] + b[3]) / 4.0f / 32.0f);
}

// The killed game: records, one after another, until the signal comes.
[[noreturn]] void storeRecordsForever(const std::string& folder, int announce, unsigned seed) {
    std::mt19937 random(seed);
    HarnessOptions options;
    options.dataDir = folder;
    GameHarness game(options);
    for (;;) {
        game.startRace(static_cast<int>(random() % kCourses), static_cast<int>(random() % kLevels));
        game.advance(1);
        TolvoScene* race = game.runningLayer<TolvoScene>();
        Configuracion* config = game.config();
        if (race == nullptr || race->cuerpoMoneda == nullptr) _exit(3);
        const float ms =
            static_cast<float>(std::uniform_int_distribution<int>(500, 290000)(random));
        race->relojInicio = static_cast<double>(Clock::now()) - ms * 1000.0;
        race->cuerpoMoneda->SetTransform(finishOf(*race, config->escenario), 0.0f);
        race->cuerpoMoneda->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        game.advance(1);
        if (race->modoVista != TolvoScene::VISTA_RECORD) continue;  // no place earned

        const Rect keys = config->rectTeclado;
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int k = static_cast<int>(random() % 5); k > 0; --k)
            game.tap(keys.getMinX() + unit(random) * keys.size.width,
                     keys.getMinY() + unit(random) * keys.size.height);
        char line[128];
        const int n = std::snprintf(line, sizeof line, "%d %d %d %s\n", config->escenario,
                                    config->dificultad, static_cast<int>(race->tiempoFinal),
                                    race->popupRecord->etiquetaNombre->getString().c_str());
        if (write(announce, line, static_cast<size_t>(n)) != n) _exit(4);
        const float side = 200.0f * config->escalaCurso * config->escala;
        const Rect& panel = config->rectPanelRecord;
        game.tap(panel.getMaxX() - side / 2, panel.getMinY() + side / 2);
        if (race->modoVista != TolvoScene::VISTA_CONGRAT) _exit(5);
    }
}

std::vector<Stored> parseAnnouncements(const std::string& text) {
    std::vector<Stored> stored;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::istringstream line(text.substr(start, end - start));
        Stored s{};
        line >> s.course >> s.level >> s.ms;
        line.get();  // the space before the name
        std::getline(line, s.name);
        stored.push_back(s);
    }
    return stored;  // a line cut short by the kill announced nothing
}

// Every first place was set by a run that stored its ghost in the same
// write: a table's ghost is the one of its first place, whatever the kill
// interrupted.
std::vector<std::string> ghostsNotOfTheirRecords(Configuracion& config, const Tables& tables) {
    std::vector<std::string> faults;
    for (int e = 0; e < kCourses; ++e)
        for (int d = 0; d < kLevels; ++d) {
            const Entry& first = tables[e][d][0];
            if (first.ms == 0) continue;
            Fantasma ghost;
            const bool found = config.LeerFantasma(e, d, ghost);
            if (!found || ghost.tiempo != first.ms || ghost.nombre != first.name)
                faults.push_back("table " + std::to_string(e) + "/" + std::to_string(d) +
                                 " holds " + first.name + ":" + std::to_string(first.ms) +
                                 (found ? " with the ghost of " + ghost.nombre + ":" +
                                              std::to_string(ghost.tiempo)
                                        : std::string(" without its ghost")));
        }
    return faults;
}

long environmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

TEST(KillTest, KilledWhileStoringRecordsTheGameStartsWithWholeTables) {
    const long shard = environmentNumber("TOLVO_KILL_SHARD", 0);
    const long rounds = environmentNumber("TOLVO_KILLS", 50);
    const TempFolder data("tolvo-kill");
    ASSERT_TRUE(data.ready());
    const std::string& folder = data.path();
    std::mt19937 random(static_cast<unsigned>(7919 * shard + 1));
    Tables known = emptyTables();
    int killedMidStore = 0;

    for (long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("shard " + std::to_string(shard) + " round " + std::to_string(round));
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            storeRecordsForever(folder, channel[1], static_cast<unsigned>(random()));
        }
        close(channel[1]);
        std::string said;
        char buffer[4096];
        ssize_t n = 0;
        // Once the first record is under way, any moment will do; every
        // other round the kill follows an announcement closely, to land in
        // the middle of writing that record more often.
        const bool closely = round % 2 == 1;
        const std::size_t lines = closely ? 1 + random() % 4 : 1;
        pollfd wait = {channel[0], POLLIN, 0};
        while (static_cast<std::size_t>(std::count(said.begin(), said.end(), '\n')) < lines &&
               poll(&wait, 1, 60000) > 0 && (n = read(channel[0], buffer, sizeof buffer)) > 0)
            said.append(buffer, static_cast<std::size_t>(n));
        usleep(std::uniform_int_distribution<int>(0, closely ? 3000 : 25000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while ((n = read(channel[0], buffer, sizeof buffer)) > 0)
            said.append(buffer, static_cast<std::size_t>(n));
        close(channel[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game stopped by itself with status " << WEXITSTATUS(status);

        const std::vector<Stored> stored = parseAnnouncements(said);
        ASSERT_FALSE(stored.empty());
        Tables allButLast = known;
        for (std::size_t i = 0; i + 1 < stored.size(); ++i)
            insert(allButLast[stored[i].course][stored[i].level], stored[i]);
        Tables all = allButLast;
        insert(all[stored.back().course][stored.back().level], stored.back());

        ::testing::internal::CaptureStderr();
        Tables found;
        bool persistent = false;
        std::vector<std::string> ghostFaults;
        {
            HarnessOptions options;
            options.dataDir = folder;
            GameHarness game(options);
            persistent = dynamic_cast<SqliteSettingsStore&>(game.store()).persistent();
            found = readTables(*game.config());
            ghostFaults = ghostsNotOfTheirRecords(*game.config(), found);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(persistent) << "the store did not open its file";
        for (const std::string& fault : ghostFaults) ADD_FAILURE() << fault;
        if (!ghostFaults.empty()) break;
        if (found == all) {
            known = all;
        } else if (found == allButLast) {
            known = allButLast;
            ++killedMidStore;
        } else {
            const Stored& last = stored.back();
            ADD_FAILURE() << "after " << stored.size() << " announced records, table "
                          << last.course << "/" << last.level << " is "
                          << describe(found[last.course][last.level]) << "\nexpected "
                          << describe(all[last.course][last.level]) << "\nor "
                          << describe(allButLast[last.course][last.level]);
            for (int e = 0; e < kCourses; ++e)
                for (int d = 0; d < kLevels; ++d)
                    if (found[e][d] != all[e][d] && found[e][d] != allButLast[e][d])
                        ADD_FAILURE()
                            << "table " << e << "/" << d << " is " << describe(found[e][d]);
            break;
        }
    }
    std::printf("kill test: %d of %ld kills came before the announced record was stored\n",
                killedMidStore, rounds);
}

}  // namespace
