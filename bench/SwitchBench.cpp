// From the level selection into a race: the Play button replaces the
// screen by a new race scene, which then draws its first frame. Warm: the
// images, fonts and code were used before in this process. Cold: the same
// in a fresh process (this program run again with --cold-switch).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchGame.h"
#include "bench/SwitchBench.h"
#include "core/Configuracion.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"

extern char** environ;

namespace {

void drawFrame() {
    Renderer& renderer = BenchGame::renderer();
    renderer.beginFrame();
    BenchGame::game().scenes().draw(renderer);
    renderer.endFrame();
}

// Shows the level selection set for a timed race of course 0 at Easy and
// returns where its Play button is.
Point levelSelectionShown() {
    Configuracion& config = BenchGame::config();
    config.escenario = 0;
    config.dificultad = 0;
    config.moneda = 0;
    BenchGame::showLevelSelection();
    drawFrame();
    BenchGame::game().clearLog();
    return GameHarness::worldCentre(BenchGame::game().findSprite("PX-KT-BPlay.png"));
}

// Touches Play and draws the race's first frame.
bool switchToRace(const Point& play) {
    BenchGame::game().tap(play);
    drawFrame();
    return BenchGame::race() != nullptr;
}

void BM_SceneSwitch(benchmark::State& state) {
    using Steady = std::chrono::steady_clock;
    switchToRace(levelSelectionShown());  // everything used once
    Steady::duration building{};
    Steady::duration drawing{};
    for (auto _ : state) {
        state.PauseTiming();
        const Point play = levelSelectionShown();
        state.ResumeTiming();
        const Steady::time_point start = Steady::now();
        BenchGame::game().tap(play);
        const Steady::time_point built = Steady::now();
        drawFrame();
        drawing += Steady::now() - built;
        building += built - start;
        if (BenchGame::race() == nullptr) {
            state.SkipWithError("Play did not start a race");
            break;
        }
    }
    // Where the time goes: the switch itself and the first frame's drawing.
    const double n = static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["switch_ms"] = std::chrono::duration<double, std::milli>(building).count() / n;
    state.counters["first_draw_ms"] = std::chrono::duration<double, std::milli>(drawing).count() / n;
}

// Runs this program again with --cold-switch and reads the microseconds it
// prints; -1 when it fails.
double coldSwitchMicros() {
    int out[2];
    if (pipe(out) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char self[] = "/proc/self/exe";
    char flag[] = "--cold-switch";
    char* argv[] = {self, flag, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
        return -1;
    }
    return std::strtod(text.c_str(), nullptr);
}

void BM_SceneSwitchCold(benchmark::State& state) {
    for (auto _ : state) {
        const double micros = coldSwitchMicros();
        if (micros < 0) {
            state.SkipWithError("the --cold-switch run failed");
            break;
        }
        state.SetIterationTime(micros / 1e6);
    }
}

}  // namespace

int runColdSwitch() {
    const Point play = levelSelectionShown();
    const auto start = std::chrono::steady_clock::now();
    const bool raced = switchToRace(play);
    const auto end = std::chrono::steady_clock::now();
    if (!raced) {
        std::fprintf(stderr, "tolvo_bench: Play did not start a race\n");
        return 1;
    }
    std::printf("%.1f\n", std::chrono::duration<double, std::micro>(end - start).count());
    return 0;
}

BENCHMARK(BM_SceneSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneSwitchCold)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
