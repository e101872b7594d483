// tolvo_bench: the game's speed next to the libraries it drives. Run by
// scripts/run-bench; any Google Benchmark flag works.

#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    BenchGame::shutdown();
    benchmark::Shutdown();
    return 0;
}
