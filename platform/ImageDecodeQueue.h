#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/PngReader.h"

// Decodes images on worker threads while the game goes on building its
// scene: a file's bytes go in, its pixels come out (PngReader), in the order
// they were asked for. Whoever needs a result now waits for it, or decodes
// it at once if no worker has started on it yet.
//
// Thread: submit, done and wait on one thread (the renderer's); the workers
// touch nothing but the jobs (no SDL call). Lifetime: the destructor drops
// the jobs not started and waits for those under way; a job whose every
// owner let go before it started is skipped.
class ImageDecodeQueue {
public:
    struct Job {
        explicit Job(std::string fileBytes) : bytes(std::move(fileBytes)) {}
        const std::string bytes;  // the whole file
        // Filled by the decoding, read once done:
        PngReader::Result result = PngReader::Result::NotHandled;
        std::vector<std::uint8_t> pixels;  // PngReader's, transparent edges filled
        int width = 0;
        int height = 0;
        bool alpha = false;
        std::string error;
        // Guarded by the queue's lock.
        bool started = false;
        bool finished = false;
    };

    // workers: threads to decode on; 0 decodes every job when it is waited for.
    // The largest image file read.
    static constexpr std::size_t MAX_IMAGE_BYTES = 64 * 1024 * 1024;

    explicit ImageDecodeQueue(int workers);
    ~ImageDecodeQueue();
    ImageDecodeQueue(const ImageDecodeQueue&) = delete;
    ImageDecodeQueue& operator=(const ImageDecodeQueue&) = delete;

    // A worker count that leaves the game's thread a core of its own.
    static int defaultWorkers();

    std::shared_ptr<Job> submit(std::string bytes);
    // Reads the file and has it decoded, if it is an image this queue
    // decodes, for the next takePrefetched of the same path; a file that
    // cannot be read is left for its loading to report.
    void prefetch(const std::string& path);
    // The job prefetch made for this path (once), else null.
    std::shared_ptr<Job> takePrefetched(const std::string& path);
    // Whether the job's result can be read without waiting.
    bool done(const Job& job);
    // Returns once the job's result can be read.
    void wait(const std::shared_ptr<Job>& job);

private:
    void work();
    static void decode(Job& job);

    const int workers_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<std::weak_ptr<Job>> waiting_;
    std::map<std::string, std::shared_ptr<Job>> prefetched_;
    bool stopping_ = false;
};
