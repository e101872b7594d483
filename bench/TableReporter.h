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
        int samples = 0;     // repetitions behind the median
        std::string error;
        std::map<std::string, double> counters;  // the last run's
    };

    void row(const std::string& figure, const std::string& value, const std::string& goal,
             const std::string& result);
    void timeRow(const std::string& key, const std::string& label, double goalSeconds);
    void ratioRow(const std::string& label, const std::string& top, const std::string& bottom,
                  double goal);
    // GL ES draw calls of the race frame against its textures on screen.
    void drawCallRow();
    const Figure* find(const std::string& key) const;

    std::map<std::string, Figure> figures_;
    std::vector<std::string> order_;
    std::vector<ExtraRow> extras_;
    int missed_ = 0;
};
