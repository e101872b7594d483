// A new best time: inserted at the top of a full table, the nine below
// shifted down, everything written to the SQLite store in the temporary
// folder as the record popup does it.

#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "core/Configuracion.h"

namespace {

void BM_RecordInsert(benchmark::State& state) {
    Configuracion& config = BenchGame::config();
    const int course = 0;
    const int difficulty = 0;
    for (int p = 0; p < Configuracion::NUM_POSICIONES; ++p) {
        config.GrabarNuevoHS("FILLER", 60000 + 1000 * p, course, difficulty, p);
    }
    if (config.tablaRecords[course][difficulty][Configuracion::NUM_POSICIONES - 1].tiempo == 0) {
        state.SkipWithError("the table did not fill");
        return;
    }
    int time = 59000;
    for (auto _ : state) {
        config.GrabarNuevoHS("BENCH", time, course, difficulty, 0);
        time = time > 1000 ? time - 1 : 59000;
    }
}

}  // namespace

BENCHMARK(BM_RecordInsert)->Unit(benchmark::kMillisecond);
