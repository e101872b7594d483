#include "Clock.h"

#include <chrono>

namespace {
bool gVirtual = false;
std::int64_t gVirtualMicros = 0;
std::chrono::steady_clock::time_point gRealStart = std::chrono::steady_clock::now();
}  // namespace

std::int64_t Clock::now() {
    if (gVirtual) {
        return gVirtualMicros;
    }
    const auto elapsed = std::chrono::steady_clock::now() - gRealStart;
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
}

void Clock::useVirtual(bool isVirtual) { gVirtual = isVirtual; }

bool Clock::isVirtual() { return gVirtual; }

void Clock::setVirtualMicros(std::int64_t micros) { gVirtualMicros = micros; }

void Clock::advanceVirtual(std::int64_t micros) { gVirtualMicros += micros; }

void Clock::resetRealStart() { gRealStart = std::chrono::steady_clock::now(); }
