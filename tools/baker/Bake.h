#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Where baked files go: each file is written only when its bytes differ from
// what the folder already holds, so unchanged assets keep their timestamps.
class AssetSink {
public:
    explicit AssetSink(std::string dir);
    // Thread-safe. Returns false (and says why on stderr) when writing fails.
    bool put(const std::string& name, const std::string& bytes);
    int written() const { return written_; }
    int unchanged() const { return unchanged_; }
    bool failed() const { return failed_; }
    std::vector<std::string> names() const;

private:
    std::string dir_;
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
    int written_ = 0;
    int unchanged_ = 0;
    bool failed_ = false;
};

// One unit of baking work: draws or synthesises one or a few files.
struct BakeJob {
    std::string label;
    std::function<void(AssetSink&)> run;
};
using Jobs = std::vector<BakeJob>;

// The art families; each appends its jobs.
void addButtonJobs(Jobs& jobs);
void addIconJobs(Jobs& jobs);
void addCoinJobs(Jobs& jobs);
void addCourseJobs(Jobs& jobs);
void addRaceJobs(Jobs& jobs);
void addKeyboardJobs(Jobs& jobs);
void addPanelJobs(Jobs& jobs);
void addControlsJobs(Jobs& jobs);
void addScreenJobs(Jobs& jobs);
void addSoundJobs(Jobs& jobs);
void addMusicJobs(Jobs& jobs);
void addFontJobs(Jobs& jobs);
// The desktop's application icons (not game assets): tolvo-<size>.png.
void addAppIconJobs(Jobs& jobs);
