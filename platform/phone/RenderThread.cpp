#include "platform/phone/RenderThread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
bool gAdopted = false;
std::thread::id gRenderThread;
}  // namespace

void RenderThread::adopt() {
    if (!gAdopted) {
        gAdopted = true;
        gRenderThread = std::this_thread::get_id();
    }
}

void RenderThread::check(const char* entryPoint) {
#ifndef NDEBUG
    if (gAdopted && std::this_thread::get_id() != gRenderThread) {
        std::fprintf(stderr, "tolvo: %s called off the render thread\n", entryPoint);
        std::abort();
    }
#else
    (void)entryPoint;
#endif
}
