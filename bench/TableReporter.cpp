/*
 * Gathers benchmark results into one figure per benchmark and argument set, then prints them as a
 * table with goals once the runs are over. ReportRuns fills the figures and remembers the order in
 * which their keys first appeared; Finalize looks them up by key and passes them to the row
 * helpers. A figure that was not run leaves its row out, so a filtered run prints a shorter table.
 * Missed goals and errors shown in time rows add to missed_.
 */
#include "bench/TableReporter.h"

#include <algorithm>
#include <cstdio>

namespace {

const double FRAME_60HZ = 1.0 / 60.0;

// The unit follows the size, with three significant digits: 0.0123 s is printed as "12.3 ms" and
// 0.00025 s as "250 us".
std::string formatTime(double seconds) {
    char text[32];
    if (seconds < 1e-3) {
        std::snprintf(text, sizeof text, "%.3g us", seconds * 1e6);
    } else if (seconds < 1.0) {
        std::snprintf(text, sizeof text, "%.3g ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.3g s", seconds);
    }
    return text;
}

// Builds the key from function name and arguments alone, such as "BM_RaceUpdate/course:0".
// Settings like a fixed iteration count or manual timing stay out of it, so Finalize can look up
// "BM_StartUp" by its bare name.
std::string keyOf(const benchmark::BenchmarkReporter::Run& run) {
    const std::string& args = run.run_name.args;
    return run.run_name.function_name + (args.empty() ? "" : "/" + args);
}

}  // namespace

// Prints no context; returning true lets the benchmarks go ahead.
bool TableReporter::ReportContext(const Context&) { return true; }

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration;
        // Of the aggregates just the median is kept; mean, deviation and the like would overwrite
        // it under the same key. A run with an error passes whatever its type, so that the failure
        // reaches the table.
        if (!median && !single && !run.error_occurred) {
            continue;
        }
        const std::string key = keyOf(run);
        if (figures_.find(key) == figures_.end()) {
            order_.push_back(key);
        }
        Figure& figure = figures_[key];
        for (const auto& counter : run.counters) {
            // Later runs overwrite earlier ones, so with repetitions the counters left standing
            // are those of the median, which is reported after the single runs.
            figure.counters[counter.first] = counter.second.value;
        }
        if (run.error_occurred) {
            // Nothing here clears the text again, so one failed repetition marks the whole figure
            // as failed.
            figure.error = run.error_message;
        } else if (median) {
            // The adjusted time is per iteration in the run's own unit; dividing by the multiplier
            // brings it back to seconds, as 250 us / 1e6 = 0.00025 s.
            figure.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            figure.samples = static_cast<int>(run.repetitions);
        } else if (single) {
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // Zero means that no run has been seen yet, so the first time is taken as it is and
            // later ones can just lower it.
            figure.fastest = figure.fastest > 0 ? std::min(figure.fastest, seconds) : seconds;
        }
        // With repetitions each single run writes its time here until the median arrives and
        // replaces it; a median over several samples is then no longer overwritten.
        if (!run.error_occurred && single && figure.samples <= 1) {
            // Without repetitions the one run stands for the median.
            figure.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            figure.samples = 1;
        }
    }
}

// Returns null for a benchmark that was not run. It does not insert an entry, as operator[] would.
const TableReporter::Figure* TableReporter::find(const std::string& key) const {
    auto it = figures_.find(key);
    return it == figures_.end() ? nullptr : &it->second;
}

void TableReporter::row(const std::string& figure, const std::string& value,
                        const std::string& goal, const std::string& result) {
    std::printf("%-42s %12s   %-34s %s\n", figure.c_str(), value.c_str(), goal.c_str(),
                result.c_str());
}

// Prints one time, against a goal when goalSeconds is positive; zero means report only. A failed
// benchmark counts as missed even without a goal.
void TableReporter::timeRow(const std::string& key, const std::string& label, double goalSeconds) {
    const Figure* f = find(key);
    if (f == nullptr) {
        return;
    }
    if (!f->error.empty()) {
        ++missed_;
        row(label, "-", "", "error: " + f->error);
        return;
    }
    if (goalSeconds <= 0) {
        row(label, formatTime(f->seconds), "", "");
        return;
    }
    const bool met = f->seconds <= goalSeconds;
    missed_ += met ? 0 : 1;
    row(label, formatTime(f->seconds), "<= " + formatTime(goalSeconds) + " (60 Hz frame)",
        met ? "met" : "MISSED");
}

// Compares one time with the sum of others: 240 us over 10 us + 150 us gives "1.50 x", which meets
// a goal of 2.0. If any part is absent or failed the row is dropped without counting as missed,
// since a partial sum would give a wrong ratio. A goal of zero means report only.
void TableReporter::ratioRow(const std::string& label, const std::string& top,
                             const std::vector<std::string>& bottoms, double goal, bool fastest) {
    // Falls back to the median when no single run was recorded, because fastest is then still
    // zero.
    auto time = [fastest](const Figure& f) { return fastest && f.fastest > 0 ? f.fastest : f.seconds; };
    const Figure* a = find(top);
    if (a == nullptr || !a->error.empty()) {
        return;
    }
    double bottom = 0;
    for (const std::string& key : bottoms) {
        const Figure* b = find(key);
        if (b == nullptr || !b->error.empty()) {
            return;
        }
        bottom += time(*b);
    }
    if (bottom <= 0) {
        return;
    }
    const double ratio = time(*a) / bottom;
    char value[32];
    char wanted[48];
    std::snprintf(value, sizeof value, "%.2f x", ratio);
    if (goal <= 0) {
        row(label, value, "", "");
        return;
    }
    std::snprintf(wanted, sizeof wanted, "<= %.2f x", goal);
    const bool met = ratio <= goal;
    missed_ += met ? 0 : 1;
    row(label, value, wanted, met ? "met" : "MISSED");
}

void TableReporter::drawCallRow() {
    const Figure* frame = find("BM_GlesDrawFrame");
    if (frame == nullptr || !frame->error.empty() || frame->counters.count("draws") == 0) {
        return;
    }
    const double draws = frame->counters.at("draws");
    const double textures = frame->counters.count("textures") ? frame->counters.at("textures") : 0;
    const double runs = frame->counters.count("runs") ? frame->counters.at("runs") : 0;
    char value[32];
    char goal[64];
    std::snprintf(value, sizeof value, "%.0f", draws);
    std::snprintf(goal, sizeof goal, "<= %.0f textures (%.0f texture runs)", textures, runs);
    // Both limits must hold: 12 draws with 10 textures and 14 runs is a miss. A counter that was
    // not reported reads as 0, so any positive draw count misses too.
    const bool met = draws <= textures && draws <= runs;
    missed_ += met ? 0 : 1;
    row("  GL ES draw calls per race frame", value, goal, met ? "met" : "MISSED");
}

// Informational, without a goal: the measured memory stands beside what the same images would take
// as RGBA8888, and missed_ is left alone.
void TableReporter::textureMemoryRow() {
    const Figure* memory = find("BM_GlesTextureMemory");
    if (memory == nullptr || !memory->error.empty() || memory->counters.count("MiB") == 0) {
        return;
    }
    char value[32];
    char all[64];
    std::snprintf(value, sizeof value, "%.1f MiB", memory->counters.at("MiB"));
    std::snprintf(all, sizeof all, "all %.0f images as RGBA8888: %.1f MiB",
                  memory->counters.count("images") ? memory->counters.at("images") : 0.0,
                  memory->counters.count("rgba_MiB") ? memory->counters.at("rgba_MiB") : 0.0);
    row("GL ES texture memory, every image", value, all, "");
}

void TableReporter::Finalize() {
    std::printf("%-42s %12s   %-34s %s\n", "figure (median real time)", "measured", "goal",
                "result");
    std::printf("%s\n", std::string(100, '-').c_str());
    std::vector<std::string> races;
    for (const std::string& key : order_) {
        // A prefix test; the slash keeps "BM_RaceFrameWithGhost/" out of the list.
        if (key.rfind("BM_RaceFrame/", 0) == 0) {
            races.push_back(key);
        }
    }
    // Sorted as text, so "course:10" would come before "course:2".
    std::sort(races.begin(), races.end());
    for (const std::string& key : races) {
        // What follows the slash, such as "course:0", names the same course in the companion
        // benchmarks, so one drawn race finds its bare step, its update and its ghost variants.
        const std::string args = key.substr(std::string("BM_RaceFrame/").size());
        const std::string bare = "BM_BareWorldStep/" + args;
        const std::string update = "BM_RaceUpdate/" + args;
        timeRow(bare, bare, 0);
        timeRow(update, update + " (no drawing)", 0);
        ratioRow("  BM_RaceUpdate / BM_BareWorldStep, " + args, update, {bare}, 2.0);
        timeRow(key, key + " (drawn)", 0);
        // The drawn frame is held against physics and raw drawing added together, as it does the
        // work of both.
        ratioRow("  BM_RaceFrame / (bare + raw), " + args, key,
                 {bare, "BM_RawDraw"}, 2.0);
        // The ghost's own work is within noise (an update of a couple of
        // microseconds varies by 10 % and more here, so the fastest
        // repetitions are compared: other load only ever adds time); drawing
        // it is one more quad (the drawn ratio is reported: SDL's software
        // renderer turning a translucent coin).
        const std::string ghostUpdate = "BM_RaceUpdateWithGhost/" + args;
        timeRow(ghostUpdate, ghostUpdate + " (no drawing)", 0);
        ratioRow("  BM_RaceUpdateWithGhost / BM_RaceUpdate (fastest), " + args, ghostUpdate,
                 {update}, 1.10, true);
        const std::string ghost = "BM_RaceFrameWithGhost/" + args;
        timeRow(ghost, ghost + " (drawn)", 0);
        ratioRow("  BM_RaceFrameWithGhost / BM_RaceFrame, " + args, ghost, {key}, 0);
    }
    timeRow("BM_RawDraw", "BM_RawDraw (images at screen size)", 0);
    timeRow("BM_DrawFrame", "BM_DrawFrame (a race frame drawn)", 0);
    ratioRow("  BM_DrawFrame / BM_RawDraw", "BM_DrawFrame", {"BM_RawDraw"}, 2.0);
    timeRow("BM_DrawFrameScaling", "BM_DrawFrameScaling (no pre-scaling)", 0);
    ratioRow("  BM_DrawFrameScaling / BM_RawDraw", "BM_DrawFrameScaling", {"BM_RawDraw"}, 0);

    timeRow("BM_GlesRawDraw", "BM_GlesRawDraw (1280 x 720, llvmpipe)", 0);
    timeRow("BM_GlesDrawFrame", "BM_GlesDrawFrame", 0);
    ratioRow("  BM_GlesDrawFrame / BM_GlesRawDraw", "BM_GlesDrawFrame", {"BM_GlesRawDraw"}, 1.25);
    timeRow("BM_GlesStackedLayers/1", "BM_GlesStackedLayers/1 (one opaque layer)", 0);
    timeRow("BM_GlesStackedLayers/4", "BM_GlesStackedLayers/4", 0);
    ratioRow("  BM_GlesStackedLayers/4 / BM_GlesStackedLayers/1", "BM_GlesStackedLayers/4",
             {"BM_GlesStackedLayers/1"}, 0);
    drawCallRow();
    textureMemoryRow();

    const Figure* label = find("BM_ClockLabel");
    const Figure* frame = find("BM_DrawFrame");
    // The label's goal is relative, so it needs both figures: 40 us against a 1 ms frame is 4 %
    // and met, while exactly 5 % is a miss. Without a usable frame figure the label's time or
    // error is printed alone.
    if (label != nullptr && label->error.empty() && frame != nullptr && frame->error.empty()) {
        const double share = 100.0 * label->seconds / frame->seconds;
        char goal[64];
        char result[32];
        std::snprintf(goal, sizeof goal, "< 5 %% of BM_DrawFrame (%s)",
                      formatTime(frame->seconds * 0.05).c_str());
        std::snprintf(result, sizeof result, "%s (%.2f %%)", share < 5.0 ? "met" : "MISSED", share);
        missed_ += share < 5.0 ? 0 : 1;
        row("BM_ClockLabel", formatTime(label->seconds), goal, result);
    } else {
        timeRow("BM_ClockLabel", "BM_ClockLabel", 0);
    }
    // The warm switch has to fit into one 60 Hz frame, about 16.7 ms; the cold one below is
    // reported without a goal.
    timeRow("BM_SceneSwitch", "BM_SceneSwitch (warm)", FRAME_60HZ);
    for (const std::string& key : order_) {
        if (key.rfind("BM_SceneSwitchCold", 0) == 0) {
            timeRow(key, "BM_SceneSwitch (cold, fresh process)", 0);
        }
    }
    timeRow("BM_RecordInsert", "BM_RecordInsert", FRAME_60HZ);
    timeRow("BM_RecordWithGhost", "BM_RecordWithGhost (five minutes)", FRAME_60HZ);
    timeRow("BM_StartUp", "BM_StartUp (launch to first frame shown)", 0);
    // These rows arrive with their verdict already worded, and just the exact text "MISSED" adds
    // to the count.
    for (const ExtraRow& extra : extras_) {
        row(extra.figure, extra.value, extra.goal, extra.result);
        missed_ += extra.result == "MISSED" ? 1 : 0;
    }
    std::fflush(stdout);
}
