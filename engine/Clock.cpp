/*
 * Keeps one process-wide reading in microseconds, without locking; launch starts at zero.
 */
#include "Clock.h"

namespace {
std::int64_t gMicros = 0;
}  // namespace

std::int64_t Clock::now() { return gMicros; }

void Clock::setMicros(std::int64_t micros) { gMicros = micros; }

void Clock::advance(std::int64_t micros) { gMicros += micros; }
