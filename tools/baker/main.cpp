// tolvo-baker: draws, synthesises and copies every asset file of the game
// into one folder, and the desktop's application icons into another.
//   tolvo-baker --out DIR --hand-font FILE --mono-font FILE [--icons DIR]
//               [--jobs N] [--only TEXT]
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/baker/Bake.h"
#include "tools/baker/Fonts.h"

namespace {
// Bad arguments exit with 2, while failures during the work return 1, so a calling script can tell
// them apart.
[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr, "baker: %s\n", problem);
    std::fprintf(stderr,
                 "usage: tolvo-baker --out DIR --hand-font FILE --mono-font FILE"
                 " [--icons DIR] [--jobs N] [--only TEXT]\n");
    std::exit(2);
}

// Creates each parent in turn, so "a/b" makes "a" and then "a/b". Starting at 1 keeps a leading
// slash from giving an empty name, and a path that already exists counts as success.
bool makeDirs(const std::string& dir) {
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            std::string part = dir.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::string out, hand, mono, only, icons;
    // The library may report 0 when it cannot tell the number of cores, hence the minimum of one.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own i, so the value is not read again as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(("missing value after " + a).c_str());
            return argv[++i];
        };
        if (a == "--out") out = value();
        else if (a == "--hand-font") hand = value();
        else if (a == "--mono-font") mono = value();
        else if (a == "--only") only = value();
        else if (a == "--icons") icons = value();
        else if (a == "--jobs") threads = std::max(1, std::atoi(value().c_str()));
        else usage(("unknown argument " + a).c_str());
    }
    if (out.empty() || hand.empty() || mono.empty()) usage("--out, --hand-font and --mono-font are required");
    for (const std::string& dir : {out, icons}) {
        if (!dir.empty() && !makeDirs(dir)) {
            std::fprintf(stderr, "baker: cannot create %s\n", dir.c_str());
            return 1;
        }
    }
    fonts::setFiles(hand, mono);

    Jobs jobs;
    addFontJobs(jobs);
    addSoundJobs(jobs);
    addMusicJobs(jobs);
    addCourseJobs(jobs);
    addCoinJobs(jobs);
    addButtonJobs(jobs);
    addIconJobs(jobs);
    addRaceJobs(jobs);
    addKeyboardJobs(jobs);
    addPanelJobs(jobs);
    addControlsJobs(jobs);
    addScreenJobs(jobs);
    if (!only.empty()) {
        // Filtering comes after the jobs are built, so a partial run keeps the serial numbers the
        // sounds have in a full one.
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                                  [&](const BakeJob& j) { return j.label.find(only) == std::string::npos; }),
                   jobs.end());
    }

    AssetSink sink(out);
    // The icons go to their own folder, in the same pool of work.
    AssetSink iconSink(icons);
    if (!icons.empty()) {
        Jobs iconJobs;
        addAppIconJobs(iconJobs);
        for (BakeJob& j : iconJobs) {
            if (only.empty() || j.label.find(only) != std::string::npos) {
                // The wrapper ignores the sink the pool passes and writes to the icon sink. It
                // copies run because iconJobs is gone by the time the workers start.
                jobs.push_back({j.label, [&iconSink, run = j.run](AssetSink&) { run(iconSink); }});
            }
        }
    }
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    // With no jobs left this gives zero threads, and the run simply reports zero files.
    threads = std::min<int>(threads, static_cast<int>(jobs.size()));
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&]() {
            // The atomic increment hands out each index once, so a slow job holds up only its own
            // thread. The job list must not change while the workers run.
            for (size_t j = next++; j < jobs.size(); j = next++) jobs[j].run(sink);
        });
    }
    // The workers use main's locals by reference, and the counts below are final only once they
    // have finished.
    for (auto& th : pool) th.join();
    std::printf("baker: %d files written, %d unchanged, in %s\n", sink.written(), sink.unchanged(),
                out.c_str());
    if (!icons.empty()) {
        std::printf("baker: %d icons written, %d unchanged, in %s\n", iconSink.written(),
                    iconSink.unchanged(), icons.c_str());
    }
    return sink.failed() || iconSink.failed() ? 1 : 0;
}
