/*
 * Keeps a registry of living layers, filled by the constructor and emptied by the destructor, so
 * that a remembered pointer can be checked before use.
 */
#include "Layer.h"

#include <unordered_map>

#include "SceneManager.h"

namespace {
// Built on first use, so it exists before the first layer registers.
std::unordered_map<const Layer*, std::uint64_t>& liveLayers() {
    static std::unordered_map<const Layer*, std::uint64_t> layers;
    return layers;
}
std::uint64_t gNextSerial = 1;
}  // namespace

Layer::Layer() : serial_(gNextSerial++) {
    liveLayers()[this] = serial_;
    if (SceneManager* scenes = SceneManager::instance()) {
        contentSize_ = scenes->getWinSize();
    }
}

Layer::~Layer() { liveLayers().erase(this); }

bool Layer::isAlive(const Layer* layer, std::uint64_t serial) {
    // The pointer is only a lookup key and is not dereferenced. A new layer may reuse a dead one's
    // address, and the serial tells them apart.
    auto it = liveLayers().find(layer);
    return it != liveLayers().end() && it->second == serial;
}

void Layer::touchesBegan(const std::vector<Touch>&) {}

void Layer::touchesEnded(const std::vector<Touch>&) {}

void Layer::accelerated(const Acceleration&) {}

void Layer::update(float) {}
