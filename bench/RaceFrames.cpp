/*
 * Measures the game's frame by feeding a live race the commands of a recorded one, one engine step
 * per command. When the recording is used up, the coin must lie exactly where it did in the
 * recording; a new race then starts with the clock paused, so neither the check nor the restart is
 * timed.
 */
#include "bench/RaceFrames.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/BenchGame.h"
#include "bench/RaceRecording.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"

namespace {

bool sameSpot(const b2Vec2& a, const b2Vec2& b) { return a.x == b.x && a.y == b.y; }

// The kernel's figure is the peak of the whole process so far, so it also holds what earlier
// benchmarks in the same run needed.
long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

void raceFrames(benchmark::State& state, bool draw) {
    const int course = static_cast<int>(state.range(0));
    const RaceRecording& recording = RaceRecording::of(course);
    GameHarness& game = BenchGame::game();
    Engine& engine = game.engine();
    Renderer& renderer = BenchGame::renderer();
    TolvoScene* race = BenchGame::startRace(course);
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == recording.frames.size()) {
            state.PauseTiming();
            if (race->modoVista != TolvoScene::VISTA_JUEGO ||
                !sameSpot(race->cuerpoMoneda->GetPosition(), recording.frames.back().coinAfter)) {
                state.SkipWithError("the race did not follow the recorded race");
                break;
            }
            game.clearLog();
            // startRace hands back the race to drive from here on, so the pointer is replaced
            // together with the index.
            race = BenchGame::startRace(course);
            i = 0;
            state.ResumeTiming();
        }
        deliverInput(*race, recording.frames[i++].command);
        engine.stepFrame();
        if (draw) {
            renderer.beginFrame();
            game.scenes().draw(renderer);
            renderer.endFrame();
        }
    }
    game.clearLog();
    state.counters["race_frames"] = static_cast<double>(recording.frames.size());
    state.counters["peak_rss_kB"] = static_cast<double>(peakResidentKilobytes());
}
