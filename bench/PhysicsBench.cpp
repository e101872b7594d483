// The race's frame against the bare physics it drives: the same autoplay
// race replayed frame by frame, once in the game and once in a world built
// straight from the course tables. Each replay starts afresh from the start
// line when the recorded race is used up. The game's frame is measured
// twice: its update alone, and the whole frame a player pays for, drawing
// included.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BareWorld.h"
#include "bench/BenchGame.h"
#include "bench/RaceFrames.h"
#include "bench/RaceRecording.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"

namespace {

const float FRAME_SECONDS = 1.0f / 60.0f;
const float PUSH_TORQUE = 2000.0f;

bool sameSpot(const b2Vec2& a, const b2Vec2& b) { return a.x == b.x && a.y == b.y; }

void courses(benchmark::internal::Benchmark* b) {
    b->Arg(0);
    b->Arg(BenchGame::courseWithMostFixtures());
    b->ArgName("course");
}

// Box2D only: gravity as the tilt turned it, the pushes' torque, one step.
void BM_BareWorldStep(benchmark::State& state) {
    const int course = static_cast<int>(state.range(0));
    const RaceRecording& recording = RaceRecording::of(course);
    TolvoScene* race = BenchGame::startRace(course);
    BareWorld bare = BareWorld::like(*race);
    const std::string difference = compareWorlds(*race->mundo, *bare.world);
    if (!difference.empty()) {
        state.SkipWithError(("the bare world is not the race's: " + difference).c_str());
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == recording.frames.size()) {
            state.PauseTiming();
            if (!sameSpot(bare.coin->GetPosition(), recording.frames.back().coinAfter)) {
                state.SkipWithError("the bare world did not follow the recorded race");
                break;
            }
            bare = BareWorld::like(*race);
            i = 0;
            state.ResumeTiming();
        }
        const RaceRecording::Frame& frame = recording.frames[i++];
        bare.world->SetGravity(frame.gravity);
        if (frame.command.push == Command::Left) {
            bare.coin->ApplyTorque(PUSH_TORQUE, true);
        } else if (frame.command.push == Command::Right) {
            bare.coin->ApplyTorque(-PUSH_TORQUE, true);
        }
        bare.world->Step(FRAME_SECONDS, 8, 3);
    }
    state.counters["race_frames"] = static_cast<double>(recording.frames.size());
}

void BM_RaceUpdate(benchmark::State& state) { raceFrames(state, false); }

void BM_RaceFrame(benchmark::State& state) { raceFrames(state, true); }

}  // namespace

BENCHMARK(BM_BareWorldStep)->Apply(courses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceUpdate)->Apply(courses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrame)->Apply(courses)->Unit(benchmark::kMicrosecond);
