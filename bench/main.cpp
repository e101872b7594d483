// tolvo_bench: the game's speed next to the libraries it drives. Run by
// scripts/run-bench; takes every Google Benchmark flag, and
//   --table                     print the goals table instead of the console report
//   --extra-row=FIGURE|VALUE|GOAL[|RESULT]  a row measured elsewhere, for the
//                               table (RESULT "MISSED" counts as a missed goal)
//   --cold-switch               (internal) one cold scene switch, see SwitchBench
//   --first-frame               (internal) one launch, see StartupBench

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/StartupBench.h"
#include "bench/SwitchBench.h"
#include "bench/TableReporter.h"

namespace {

TableReporter::ExtraRow parseExtraRow(const std::string& text) {
    TableReporter::ExtraRow row;
    const std::size_t first = text.find('|');
    const std::size_t second = first == std::string::npos ? first : text.find('|', first + 1);
    row.figure = text.substr(0, first);
    if (first != std::string::npos) {
        row.value = text.substr(first + 1, second == std::string::npos ? second : second - first - 1);
    }
    if (second != std::string::npos) {
        const std::size_t third = text.find('|', second + 1);
        row.goal = text.substr(second + 1, third == std::string::npos ? third : third - second - 1);
        if (third != std::string::npos) {
            row.result = text.substr(third + 1);
        }
    }
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--cold-switch") == 0) {
        const int status = runColdSwitch();
        BenchGame::shutdown();
        return status;
    }
    if (argc == 2 && std::strcmp(argv[1], "--first-frame") == 0) {
        return runFirstFrame();
    }
    bool table = false;
    TableReporter reporter;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i > 0 && arg == "--table") {
            table = true;
        } else if (i > 0 && arg.rfind("--extra-row=", 0) == 0) {
            reporter.addExtraRow(parseExtraRow(arg.substr(std::strlen("--extra-row="))));
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    rest.push_back(nullptr);
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) {
        return 1;
    }
    if (table) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    BenchGame::shutdown();
    benchmark::Shutdown();
    // With the table, a missed goal (or a failed benchmark) is a failure.
    return table && reporter.missed() > 0 ? 1 : 0;
}
