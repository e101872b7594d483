// From the level selection into a race: the Play button replaces the
// screen by a new race scene, which then draws its first frame. Warm: the
// images, fonts and code were used before in this process. Cold: the same
// in a fresh process (this program run again with --cold-switch).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchGame.h"
#include "bench/SelfRun.h"
#include "bench/SwitchBench.h"
#include "core/Configuracion.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"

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

void BM_SceneSwitchCold(benchmark::State& state) {
    for (auto _ : state) {
        std::string printed;
        if (!runSelf("--cold-switch", printed)) {
            state.SkipWithError("the --cold-switch run failed");
            break;
        }
        state.SetIterationTime(std::strtod(printed.c_str(), nullptr) / 1e6);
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
