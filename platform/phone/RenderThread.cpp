#include "platform/phone/RenderThread.h"

#include <atomic>
#include <cstdio>
#include <set>
#include <string>
#include <thread>

namespace {

// The render thread's id; a default id while none is named.
std::atomic<std::thread::id> gRenderThread{std::thread::id()};
// Held by every admitted call; recursive, for a host callback that calls
// an entry point again from inside one.
std::recursive_mutex gLibrary;

// Entry points that have logged a refused call already.
std::mutex gReportedLock;
std::set<std::string> gReported;

void refuse(const char* entryPoint) {
    std::lock_guard<std::mutex> lock(gReportedLock);
    if (gReported.insert(entryPoint).second) {
        std::fprintf(stderr, "tolvo: %s called off the render thread; such calls are ignored\n",
                     entryPoint);
        std::fflush(stderr);
    }
}

}  // namespace

bool RenderThread::isCurrent() {
    const std::thread::id named = gRenderThread.load();
    return named == std::thread::id() || named == std::this_thread::get_id();
}

RenderThread::Call::Call(const char* entryPoint, bool takeOver) {
    if (takeOver) {
        hold_ = std::unique_lock<std::recursive_mutex>(gLibrary);
        gRenderThread.store(std::this_thread::get_id());
        admitted_ = true;
        return;
    }
    if (!isCurrent()) {
        refuse(entryPoint);
        return;
    }
    hold_ = std::unique_lock<std::recursive_mutex>(gLibrary);
    // A take-over may have come between the look and the lock.
    admitted_ = isCurrent();
    if (!admitted_) {
        hold_.unlock();
        refuse(entryPoint);
    }
}
