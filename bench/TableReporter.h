#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the one table `make bench` shows: the median of every figure, the
// ratios of the pairs and each goal with whether it was met. Figures
// measured outside the benchmarks (start-up, peak memory) are added as
// extra rows.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    struct ExtraRow {
        std::string figure;
        std::string value;
        std::string goal;
        std::string result;  // "met", "MISSED" (counted as a missed goal), or none
    };

    void addExtraRow(const ExtraRow& row) { extras_.push_back(row); }
    // Returns how many goals were missed (after Finalize).
    int missed() const { return missed_; }

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figure {
        double seconds = 0;  // median real time of one iteration
        double fastest = 0;  // the fastest repetition's (the least disturbed)
        int samples = 0;     // repetitions behind the median
        std::string error;
        std::map<std::string, double> counters;  // the last run's
    };

    void row(const std::string& figure, const std::string& value, const std::string& goal,
             const std::string& result);
    void timeRow(const std::string& key, const std::string& label, double goalSeconds);
    // GL ES draw calls of the race frame against its textures on screen.
    void drawCallRow();
    void textureMemoryRow();
    // top against bottom, or against the sum of several bottoms (no goal
    // when goal <= 0); fastest: of the fastest repetitions, not the medians.
    void ratioRow(const std::string& label, const std::string& top,
                  const std::vector<std::string>& bottoms, double goal, bool fastest = false);
    const Figure* find(const std::string& key) const;

    std::map<std::string, Figure> figures_;
    std::vector<std::string> order_;
    std::vector<ExtraRow> extras_;
    int missed_ = 0;
};
