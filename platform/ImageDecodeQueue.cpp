/*
 * Turns image file bytes into pixels on background threads, with a fallback to the calling thread.
 * A job goes from submit into a waiting list, a worker takes it from the front, and wait or done
 * reports when its result can be read. One mutex guards the list, the stop flag and each job's
 * started and finished flags; whoever sets started under that lock is the job's sole decoder.
 * Prefetched jobs sit in a map by path, which the workers don't touch, so it needs no lock.
 */
#include "platform/ImageDecodeQueue.h"

#include <algorithm>

#include "platform/RegularFile.h"
#include "platform/TransparentEdges.h"

ImageDecodeQueue::ImageDecodeQueue(int workers) : workers_(std::max(0, workers)) {}

ImageDecodeQueue::~ImageDecodeQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // A worker in the middle of a decode finishes it, then sees stopping_ and returns, so the
        // joins below wait for at most one image per thread.
        waiting_.clear();
    }
    queued_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

int ImageDecodeQueue::defaultWorkers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;  // a WebAssembly build without threads decodes when waited for
#else
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // 8 cores give 3 workers and 2 give 1. An unknown count is reported as 0, which makes -1 here
    // and is raised to 1.
    return std::clamp(cores - 1, 1, 3);
#endif
}

std::shared_ptr<ImageDecodeQueue::Job> ImageDecodeQueue::submit(std::string bytes) {
    auto job = std::make_shared<Job>(std::move(bytes));
    if (workers_ == 0) {
        return job;  // decoded when waited for
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The list holds only a weak reference, so the returned pointer keeps the job alive;
        // dropping it cancels a job not yet started. A thread is added only when more jobs wait
        // than threads exist: the first submit starts one, and a second starts another only if the
        // first job is still waiting.
        waiting_.push_back(job);
        // Threads start with the first image, not with the renderer.
        if (threads_.size() < static_cast<std::size_t>(workers_) &&
            waiting_.size() > threads_.size()) {
            threads_.emplace_back([this] { work(); });
        }
    }
    queued_.notify_one();
    return job;
}

void ImageDecodeQueue::prefetch(const std::string& path) {
    std::string bytes;
    std::string why;
    PngHeader header;
    // The map is asked first, so a path already held isn't read from disk again.
    if (prefetched_.count(path) == 0 && RegularFile::read(path, MAX_IMAGE_BYTES, bytes, why) &&
        PngReader::header(bytes, header) && PngReader::handles(header)) {
        prefetched_[path] = submit(std::move(bytes));
    }
}

std::shared_ptr<ImageDecodeQueue::Job> ImageDecodeQueue::takePrefetched(const std::string& path) {
    auto found = prefetched_.find(path);
    if (found == prefetched_.end()) {
        return nullptr;
    }
    std::shared_ptr<Job> job = std::move(found->second);
    prefetched_.erase(found);
    return job;
}

bool ImageDecodeQueue::done(const Job& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    return job.finished;
}

void ImageDecodeQueue::wait(const std::shared_ptr<Job>& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!job->started) {
        // Not begun yet: waiting behind the other jobs would be slower.
        job->started = true;
        // Clears out expired entries only when job itself is null; otherwise it removes this job
        // alone.
        waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                      [&job](const std::weak_ptr<Job>& queued) {
                                          return queued.lock() == job;
                                      }),
                       waiting_.end());
        // Decoding runs unlocked so that workers can go on taking and finishing other jobs;
        // started, set above, keeps them off this one.
        lock.unlock();
        decode(*job);
        lock.lock();
        job->finished = true;
        return;
    }
    finished_.wait(lock, [&job] { return job->finished; });
}

void ImageDecodeQueue::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        queued_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) {
            return;
        }
        // The shared pointer keeps the job alive through the decoding, even if its owner lets go
        // meanwhile.
        std::shared_ptr<Job> job = waiting_.front().lock();
        waiting_.pop_front();
        if (!job || job->started) {
            continue;  // nobody wants it any more, or its owner took it
        }
        job->started = true;
        lock.unlock();
        decode(*job);
        lock.lock();
        job->finished = true;
        finished_.notify_all();
    }
}

void ImageDecodeQueue::decode(Job& job) {
    job.result = PngReader::read(job.bytes, job.pixels, job.width, job.height, job.alpha, job.error);
    // Runs before finished is set, so an owner never sees pixels whose edges are still unfilled.
    if (job.result == PngReader::Result::Decoded && job.alpha) {
        TransparentEdges::fill(job.pixels.data(), job.width, job.height, job.width * 4, 3);
    }
}
