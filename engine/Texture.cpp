/*
 * Hands each texture a process-wide serial from one counter that starts at 1.
 */
#include "Texture.h"

#include <atomic>

namespace {
std::atomic<std::uint64_t> gNextSerial{1};
}

Texture::Texture() : serial_(gNextSerial.fetch_add(1, std::memory_order_relaxed)) {}

void Texture::renewSerial() { serial_ = gNextSerial.fetch_add(1, std::memory_order_relaxed); }
