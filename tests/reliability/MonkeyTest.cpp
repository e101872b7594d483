// The monkey over the whole game, in the sanitized build.
//
//   TOLVO_MONKEY_SHARD=3 TOLVO_MONKEY_EVENTS=62500 test_monkey_asan --gtest_filter=Monkey.Shard
//       the sessions of shard 3 (CTest runs every shard as its own test);
//   TOLVO_MONKEY_SEED=3002 TOLVO_MONKEY_EVENTS=1234 test_monkey_asan --gtest_filter=Monkey.Replay
//       one session again, as a failure report prints it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "race/TolvoScene.h"
#include "tests/reliability/Monkey.h"

// Any report stops the run; leaks are looked for when the process ends.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:"
           "strict_string_checks=1:check_initialization_order=1";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace {

// A session is one game from boot; a long shard is several of them, each
// with a seed of its own.
const long kEventsPerSession = 20000;

long environmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtol(text, nullptr, 10);
}

void runSession(std::uint64_t seed, long events, MonkeyCoverage& total) {
    std::printf("monkey: seed %llu, %ld events\n", static_cast<unsigned long long>(seed), events);
    std::fflush(stdout);
    Monkey monkey(seed);
    const bool ok = monkey.run(events);
    const MonkeyCoverage c = monkey.coverage();
    ASSERT_TRUE(ok) << monkey.failure();
    total.screens.insert(c.screens.begin(), c.screens.end());
    total.raceModes.insert(c.raceModes.begin(), c.raceModes.end());
    total.keyboardTouches += c.keyboardTouches;
    total.swipes += c.swipes;
    total.stalls += c.stalls;
    total.backgrounds += c.backgrounds;
    total.restarts += c.restarts;
    total.recordsStored += c.recordsStored;
    total.timedFinishes += c.timedFinishes;
}

void printCoverage(const MonkeyCoverage& c) {
    std::string screens;
    for (const std::string& s : c.screens) screens += " " + s;
    std::printf(
        "monkey: screens%s; race modes %zu; %d timed finishes, %d records stored, "
        "%ld keyboard touches, %ld swipes, %ld stalls, %ld backgrounds, %ld restarts\n",
        screens.c_str(), c.raceModes.size(), c.timedFinishes, c.recordsStored, c.keyboardTouches,
        c.swipes, c.stalls, c.backgrounds, c.restarts);
}

TEST(Monkey, Shard) {
    const long shard = environmentNumber("TOLVO_MONKEY_SHARD", 0);
    const long events = environmentNumber("TOLVO_MONKEY_EVENTS", kEventsPerSession);
    MonkeyCoverage total;
    long done = 0;
    for (std::uint64_t session = 0; done < events; ++session) {
        const long n = std::min(kEventsPerSession, events - done);
        runSession(static_cast<std::uint64_t>(shard) * 1000 + session + 1, n, total);
        if (HasFatalFailure()) return;
        done += n;
    }
    printCoverage(total);
    // A shard that never reached a screen or a popup tested nothing there.
    for (const char* screen : {"Intro", "MenuPrincipal", "SelEscenario", "HighScores", "BestScores",
                               "Creditos", "TolvoScene"})
        EXPECT_EQ(total.screens.count(screen), 1u) << "never reached " << screen;
    for (int mode = TolvoScene::VISTA_JUEGO; mode <= TolvoScene::VISTA_RECORD; ++mode)
        EXPECT_EQ(total.raceModes.count(mode), 1u) << "never reached race view mode " << mode;
    EXPECT_GT(total.keyboardTouches, 0);
    EXPECT_GT(total.recordsStored, 0);
}

TEST(Monkey, Replay) {
    const long seed = environmentNumber("TOLVO_MONKEY_SEED", -1);
    if (seed < 0) GTEST_SKIP() << "set TOLVO_MONKEY_SEED (and TOLVO_MONKEY_EVENTS) to replay";
    MonkeyCoverage total;
    runSession(static_cast<std::uint64_t>(seed),
               environmentNumber("TOLVO_MONKEY_EVENTS", kEventsPerSession), total);
    printCoverage(total);
}

}  // namespace
