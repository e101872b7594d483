// The ghost of the best run: storing a five-minute one with its record, and
// racing beside it (the race's frame as BM_RaceFrame measures it, drawn, with the
// ghost coin drawn).

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/DrawList.h"
#include "bench/RaceFrames.h"
#include "bench/RaceRecording.h"
#include "core/Configuracion.h"
#include "engine/Renderer.h"
#include "core/Fantasma.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "race/TablasCursos.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"

namespace {

// A run of the whole five minutes on the course: the recorded race's path,
// then resting where it ended.
Fantasma fiveMinuteRun(int course) {
    const RaceRecording& recording = RaceRecording::of(course);
    const float unitsPerMetre = 32.0f / BenchGame::config().escalaCurso;
    Fantasma run;
    run.puntos.push_back(
        Fantasma::cuantizar(TablasCursos::xInicial[course], TablasCursos::Y_INICIAL, 0.0f));
    for (int i = 1; i < Fantasma::MAX_PUNTOS; ++i) {
        const b2Vec2 at = recording.frames[std::min<size_t>(i - 1, recording.frames.size() - 1)].coinAfter;
        run.puntos.push_back(Fantasma::cuantizar(at.x * unitsPerMetre, at.y * unitsPerMetre, i * 2.0f));
    }
    return run;
}

// A first place of the course with the run as its ghost (or, without a
// run, one that leaves the course without a ghost).
void storeFirstPlace(int course, int ms, const Fantasma* run) {
    Configuracion& config = BenchGame::config();
    if (run != nullptr) {
        Fantasma copy = *run;
        copy.tiempo = ms;
        config.guardarRecorrido(course, 0, std::move(copy));
    }
    config.GrabarNuevoHS(run != nullptr ? "GHOST" : "PLAIN", ms, course, 0, 0);
}

// Course 1's table is this benchmark's alone.
const int STORE_COURSE = 1;

void BM_RecordWithGhost(benchmark::State& state) {
    const Fantasma run = fiveMinuteRun(STORE_COURSE);
    // Each new time beats the one before, across runs of the benchmark too.
    static int ms = 290000;
    for (auto _ : state) {
        storeFirstPlace(STORE_COURSE, ms, &run);
        ms = ms > 1000 ? ms - 1 : 290000;
    }
    Fantasma stored;
    if (!BenchGame::config().LeerFantasma(STORE_COURSE, 0, stored) ||
        stored.puntos.size() != run.puntos.size())
        state.SkipWithError("the ghost was not stored");
    state.counters["ghost_bytes"] = static_cast<double>(run.codificar().size());
}

size_t drawnItems() {
    std::vector<DrawItem> items;
    std::string error;
    captureDrawList(*BenchGame::game().scenes().getRunningScene(),
                    BenchGame::game().engine().textures(), items, error);
    return items.size();
}

// The race's frames beside a ghost: updated only (as BM_RaceUpdate), or
// updated and drawn (as BM_RaceFrame).
void raceWithGhost(benchmark::State& state, bool draw) {
    const int course = static_cast<int>(state.range(0));
    GameHarness& game = BenchGame::game();
    const size_t plain = (BenchGame::startRace(course), drawnItems());
    const Fantasma run = fiveMinuteRun(course);
    // Each run of the benchmark beats the first place the one before left,
    // and stays below the times BM_RecordInsert stores.
    static int ms = 999;
    ms -= 2;
    storeFirstPlace(course, ms, &run);
    if (BenchGame::startRace(course)->spriteFantasma == nullptr) {
        state.SkipWithError("the race has no ghost");
        return;
    }
    const size_t withGhost = drawnItems();
    raceFrames(state, draw);
    game.clearLog();
    // Later races of the process race without it.
    storeFirstPlace(course, ms - 1, nullptr);
    state.counters["extra_quads"] = static_cast<double>(withGhost) - static_cast<double>(plain);
}

void BM_RaceUpdateWithGhost(benchmark::State& state) { raceWithGhost(state, false); }

void BM_RaceFrameWithGhost(benchmark::State& state) { raceWithGhost(state, true); }

void courses(benchmark::internal::Benchmark* b) {
    b->Arg(0);
    b->Arg(BenchGame::courseWithMostFixtures());
    b->ArgName("course");
}

}  // namespace

BENCHMARK(BM_RecordWithGhost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceUpdateWithGhost)->Apply(courses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrameWithGhost)->Apply(courses)->Unit(benchmark::kMicrosecond);
